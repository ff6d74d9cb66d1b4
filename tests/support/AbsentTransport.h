#pragma once
#include "Transport.h"

// A port that is never there, for windows and benchmarks that talk to no device.
class AbsentTransport : public Transport {
public:
    void SetPortParams(const std::string&) override {}
    Result<> Open() override { return Fail(Verbatim("absent")); }
    void Close() override {}
    bool Active() const override { return false; }
    size_t Write(const uint8_t*, size_t count) override { return count; }
    size_t Read(uint8_t*, size_t) override { return 0; }
    void PurgeRead() override {}
    bool WaitForBytes(int) override { return false; }
    std::vector<PortItem> EnumeratePorts() override { return {}; }
};
