/*
 * Passes every call on to the inner transport and turns the bytes that Write and Read really moved
 * into timed log entries. Both go through Add, each with its own key finder, so a key that arrives
 * over several calls is followed without the other direction's bytes mixing in.
 */
#include "RecordingTransport.h"

RecordingTransport::RecordingTransport(Transport& inner, LogSink& sink, Clock clock)
    : inner_(inner), sink_(sink), clock_(std::move(clock))
{
}

void RecordingTransport::SetPortParams(const std::string& text)
{
    inner_.SetPortParams(text);
}

Result<> RecordingTransport::Open()
{
    // A new opening starts both searches afresh, even if it then fails, so a key half seen earlier
    // cannot carry over.
    sentKeys_ = {};
    receivedKeys_ = {};
    return inner_.Open();
}

void RecordingTransport::Close()
{
    inner_.Close();
}

bool RecordingTransport::Active() const
{
    return inner_.Active();
}

size_t RecordingTransport::Write(const uint8_t* data, size_t count)
{
    // What the port took is what went out.
    const size_t queued = inner_.Write(data, count);
    Add(LogEntry::Direction::Sent, data, queued, sentKeys_);
    return queued;
}

size_t RecordingTransport::Read(uint8_t* buffer, size_t max)
{
    const size_t n = inner_.Read(buffer, max);
    Add(LogEntry::Direction::Received, buffer, n, receivedKeys_);
    return n;
}

bool RecordingTransport::WaitForBytes(int ms)
{
    return inner_.WaitForBytes(ms);
}

void RecordingTransport::PurgeRead()
{
    // The key finder keeps its place: should the rest of a half-read echo come
    // after all, it is masked rather than shown.
    inner_.PurgeRead();
}

std::vector<PortItem> RecordingTransport::EnumeratePorts()
{
    return inner_.EnumeratePorts();
}

void RecordingTransport::Add(LogEntry::Direction dir, const uint8_t* data, size_t count, KeyFinder& finder)
{
    // An empty read or a write that took nothing leaves no entry and the finder untouched.
    if (count == 0)
        return;
    LogEntry entry;
    entry.TimeMs = clock_();
    entry.Dir = dir;
    entry.Bytes.assign(reinterpret_cast<const char*>(data), count);
    entry.Key = finder.Feed(entry.Bytes);
    sink_.Record(std::move(entry));
}
