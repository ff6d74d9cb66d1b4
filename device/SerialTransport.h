#pragma once
#include <memory>

#include "Transport.h"

#ifdef _WIN32
// Windows builds have no Qt SerialPort: the serial port is the Win32 one.
#include "SerialTransportWindows.h"
using SerialTransport = WindowsSerialTransport;
#else
class QSerialPort;

// The transport on Qt SerialPort. Works with or without a running event loop: it
// pushes writes out and pulls received bytes in itself. A port whose device has
// gone (USB adapter pulled, the other end of a pty closed) closes itself.
class SerialTransport : public Transport {
public:
    SerialTransport();
    ~SerialTransport() override;

    void SetPortParams(const std::string& text) override;
    Result<> Open() override;
    void Close() override;
    bool Active() const override;
    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* buffer, size_t max) override;
    void PurgeRead() override;
    bool WaitForBytes(int ms) override;
    std::vector<PortItem> EnumeratePorts() override;

private:
    void DeviceLost();
    void CloseIfLost();

    std::unique_ptr<QSerialPort> port_;
    std::string params_;
    bool lost_ = false;
    unsigned openCount_ = 0;
};
#endif
