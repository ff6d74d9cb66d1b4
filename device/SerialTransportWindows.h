#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Transport.h"

// The transport on the Win32 communications API, for the Windows build (which
// has no Qt SerialPort): a COM port opened for this handle alone, reads that
// never wait except in WaitForBytes, and a port whose device has gone (USB
// adapter pulled) closing itself at the next call.
class WindowsSerialTransport : public Transport {
public:
    WindowsSerialTransport() = default;
    ~WindowsSerialTransport() override;
    WindowsSerialTransport(const WindowsSerialTransport&) = delete;
    WindowsSerialTransport& operator=(const WindowsSerialTransport&) = delete;

    void SetPortParams(const std::string& text) override;
    Result<> Open() override;
    void Close() override;
    bool Active() const override;
    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* buffer, size_t max) override;
    void PurgeRead() override;
    bool WaitForBytes(int ms) override;
    std::vector<PortItem> EnumeratePorts() override;

    // Whether the port is there now (an adapter plugged in), opened or not: a
    // COM name the system knows, also one that is not listed (Wine's links).
    static bool Present(const std::string& name);

private:
    enum class ReadMode { None, Immediate, Waiting };
    bool SetReadMode(ReadMode mode, int ms = 0);
    // Takes what the system holds into pending_; false when the device has gone.
    bool Pull();
    void Lost();

    void* handle_ = nullptr;  // a HANDLE; null when closed
    void* claim_ = nullptr;   // this opening's hold on the port's name
    std::string params_;
    std::vector<uint8_t> pending_;  // received, not yet read
    ReadMode mode_ = ReadMode::None;
    int waitMs_ = -1;
};
