#!/usr/bin/python3
"""A MODBUS-RTU slave of pymodbus on a pseudo-terminal, for plc-read to meet a
slave it did not write. Prints the terminal to open, then serves station 1:
coils 20 and 21, holding registers 100 to 107, nothing else."""
import asyncio
import os
import sys
import threading
import tty

from pymodbus.datastore import ModbusServerContext, ModbusSlaveContext, ModbusSparseDataBlock
from pymodbus.server import StartAsyncSerialServer
from pymodbus.transaction import ModbusRtuFramer


def bridge(a, b):
    """Copies bytes between two pseudo-terminal masters, both ways."""
    import select
    while True:
        ready, _, _ = select.select([a, b], [], [])
        for fd in ready:
            data = os.read(fd, 4096)
            os.write(b if fd == a else a, data)


def main():
    # One terminal for the client, one for pymodbus's serial port, joined.
    client_master, client_slave = os.openpty()
    server_master, server_slave = os.openpty()
    for fd in (client_slave, server_slave):
        tty.setraw(fd)
    server_path = os.ttyname(server_slave)
    threading.Thread(target=bridge, args=(client_master, server_master), daemon=True).start()

    registers = {100: 235, 101: 0xFB2E, 102: 0x0001, 103: 0x1170, 104: 0xFFFF, 105: 0xFFFB, 106: 1000, 107: 7}
    store = ModbusSlaveContext(
        co=ModbusSparseDataBlock({20: 1, 21: 0}),
        hr=ModbusSparseDataBlock(registers),
        zero_mode=True,
    )
    context = ModbusServerContext(slaves={1: store}, single=False)
    print(os.ttyname(client_slave), flush=True)
    asyncio.run(StartAsyncSerialServer(context=context, framer=ModbusRtuFramer, port=server_path, baudrate=9600))


if __name__ == "__main__":
    sys.exit(main())
