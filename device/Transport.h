#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Result.h"

// A port as the enumeration reports it: the name that opens it and the system's
// display name of its device (empty when it has none). UTF-8.
struct PortItem {
    std::string Name;
    std::string FriendlyName;

    bool operator==(const PortItem&) const = default;
};

// The serial link as the device commands use it: a plain byte stream. Reading and
// writing never wait for the line; only WaitForBytes does.
class Transport {
public:
    virtual ~Transport() = default;

    // "name,baud,parity,databits,stopbits", applied at the next Open.
    virtual void SetPortParams(const std::string& text) = 0;
    // Opens with the current parameters; on failure stays closed.
    virtual Result<> Open() = 0;
    virtual void Close() = 0;
    // False once closed, also when the port closed itself because its device went away.
    virtual bool Active() const = 0;

    // Queues all bytes for sending; returns how many were queued.
    virtual size_t Write(const uint8_t* data, size_t count) = 0;
    // Takes up to max received bytes, oldest first; 0 when nothing waits.
    virtual size_t Read(uint8_t* buffer, size_t max) = 0;
    // Drops every received byte not yet read; nothing when closed.
    virtual void PurgeRead() = 0;
    // Waits up to ms for received bytes not yet read; true as soon as some are
    // there, false after ms without any or when closed.
    virtual bool WaitForBytes(int ms) = 0;

    // A fresh list of the machine's ports, in selector order.
    virtual std::vector<PortItem> EnumeratePorts() = 0;
};
