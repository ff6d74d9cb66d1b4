#pragma once
#include <functional>

#include "TrafficLog.h"
#include "Transport.h"

// Forwards everything to the real transport and records each write, and each read
// that brought bytes, into a sink. The bytes pass through unchanged; the key is
// only located, for the renderings to mask.
class RecordingTransport : public Transport {
public:
    using Clock = std::function<int64_t()>;

    RecordingTransport(Transport& inner, LogSink& sink, Clock clock = SteadyMs);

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
    void Add(LogEntry::Direction dir, const uint8_t* data, size_t count, KeyFinder& finder);

    Transport& inner_;
    LogSink& sink_;
    Clock clock_;
    KeyFinder sentKeys_;
    KeyFinder receivedKeys_;
};
