#include <gtest/gtest.h>

#include "Message.h"
#include "Exchange.h"
#include "FakeTransport.h"
#include "FakeWaiter.h"
#include "RecordingTransport.h"
#include "TrafficLog.h"

namespace {

using Dir = LogEntry::Direction;

class VectorSink : public LogSink {
public:
    void Record(LogEntry entry) override { Entries.push_back(std::move(entry)); }
    std::vector<LogEntry> Entries;
};

LogEntry Entry(Dir dir, const std::string& bytes, int64_t ms = 0)
{
    KeyFinder finder;
    return LogEntry{ms, dir, bytes, finder.Feed(bytes)};
}

constexpr int64_t At = ((1 * 60 + 2) * 60 + 3) * 1000 + 4;  // 01:02:03.004
const std::string Address = "AT+DSCADDR@iot.example.com,1883,dev01,s3cr,20\r\n";
// 温度 in GBK
const std::string Wendu = "\xCE\xC2\xB6\xC8";

TEST(LogLine, RendersTimeDirectionAndBytes)
{
    const struct {
        LogEntry In;
        LogView View;
        std::string Line;
    } cases[] = {
        {Entry(Dir::Sent, "AT+CLRVAR?\r\n", At), {}, "01:02:03.004  发送  AT+CLRVAR?\\r\\n"},
        {Entry(Dir::Received, "OK\r\n", At), {}, "01:02:03.004  接收  OK\\r\\n"},
        {Entry(Dir::Received, "OK\r\n", At), {.Hex = true}, "01:02:03.004  接收  4F 4B 0D 0A"},
        // Time of day from the offset, across midnight both ways.
        {Entry(Dir::Sent, "x", 500), {.DayOffsetMs = -1000}, "23:59:59.500  发送  x"},
        {Entry(Dir::Sent, "x", 86'400'000 + At), {}, "01:02:03.004  发送  x"},
        // Control bytes, and bytes GBK does not decode: a lone lead byte, 0xFF, a user-defined pair.
        {Entry(Dir::Received, std::string("\0\x01\t\x1B\x7F", 5)), {}, "00:00:00.000  接收  \\0\\x01\\x09\\x1B\\x7F"},
        {Entry(Dir::Received, "a\xFF" "b\xCE"), {}, "00:00:00.000  接收  a\\xFFb\\xCE"},
        {Entry(Dir::Received, "\xA2\xA0" "1"), {}, "00:00:00.000  接收  \\xA2\\xA01"},
        // A GBK name decodes; in hex it is its bytes.
        {Entry(Dir::Sent, "AT+SETVAR@1," + Wendu + ",1\r\n"), {}, "00:00:00.000  发送  AT+SETVAR@1,温度,1\\r\\n"},
        {Entry(Dir::Sent, Wendu), {.Hex = true}, "00:00:00.000  发送  CE C2 B6 C8"},
        // The key: masked in text and in hex unless secrets are shown.
        {Entry(Dir::Sent, Address), {}, "00:00:00.000  发送  AT+DSCADDR@iot.example.com,1883,dev01,***,20\\r\\n"},
        {Entry(Dir::Sent, Address), {.ShowSecrets = true},
         "00:00:00.000  发送  AT+DSCADDR@iot.example.com,1883,dev01,s3cr,20\\r\\n"},
        {Entry(Dir::Sent, "AT+DSCADDR@h,1,d,k,20"), {.Hex = true},
         "00:00:00.000  发送  41 54 2B 44 53 43 41 44 44 52 40 68 2C 31 2C 64 2C *** 2C 32 30"},
        {Entry(Dir::Sent, "AT+DSCADDR@h,1,d,k"), {.Hex = true},
         "00:00:00.000  发送  41 54 2B 44 53 43 41 44 44 52 40 68 2C 31 2C 64 2C ***"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Chinese(LogLine(c.In, c.View)), c.Line);
}

// The window shows the direction in the program's language; a log file keeps
// 发送 and 接收. Only the direction is translated, never the bytes.
TEST(LogLine, OnlyTheDirectionIsTranslated)
{
    const auto english = [](const std::string& text) {
        return text == "发送" ? std::string("TX") : text == "接收" ? std::string("RX") : text;
    };
    const LogEntry sent = Entry(Dir::Sent, "AT+CLRVAR?\r\n", At);
    const LogEntry received = Entry(Dir::Received, "  \xBD\xD3\xCA\xD5  \r\n", At);  // 接收 in the bytes stays
    EXPECT_EQ(Chinese(LogLine(sent, {})), "01:02:03.004  发送  AT+CLRVAR?\\r\\n");
    EXPECT_EQ(LogLine(sent, {}).Render(english), "01:02:03.004  TX  AT+CLRVAR?\\r\\n");
    EXPECT_EQ(LogLine(received, {}).Render(english), "01:02:03.004  RX    接收  \\r\\n");
    EXPECT_EQ(Chinese(LogLine(received, {})), "01:02:03.004  接收    接收  \\r\\n");
}

TEST(EscapedText, KeepsPrintableTextWhole)
{
    EXPECT_EQ(EscapedText("\xD6\xD0\xB9\xFA\xD2\xC6\xB6\xAF\r\nOK"), "中国移动\\r\\nOK");
    EXPECT_EQ(EscapedText(""), "");
}

// A line's body gives its bytes back, from text or hex, unless a literal
// backslash makes its text ambiguous; the key is never in a body read back.
TEST(LogBodyBytes, ReadsTheBytesBackFromEitherRendering)
{
    const struct {
        std::string Bytes;
        bool Reversible;
    } cases[] = {
        {"AT+CLRVAR?\r\n", true},
        {std::string("\0\0OK\r\n\0", 7), true},
        {"AT+SETVAR@1," + Wendu + ",1\r\n", true},
        {std::string("\x01\t\x1B\x7F a\xFF" "b\xCE\0", 10), true},  // control bytes, no GBK
        {"\xA2\xA0" "1", true},                                      // a user-defined pair
        {"\xCE", true},                                               // a lone lead byte at the end
        {"C:\\dir", false},                                          // a literal backslash
        {"\\x41", false},
        {"", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogBodyReversible(c.Bytes), c.Reversible) << c.Bytes;
        EXPECT_EQ(LogBodyBytes(LogBody(c.Bytes, {}, {.Hex = true}), true), c.Bytes) << c.Bytes;
        if (c.Reversible) {
            EXPECT_EQ(LogBodyBytes(LogBody(c.Bytes, {}, {}), false), c.Bytes) << c.Bytes;
        }
    }
    EXPECT_EQ(LogBodyBytes("4F 4", true), std::nullopt);
    EXPECT_EQ(LogBodyBytes("4F4B", true), std::nullopt);
    EXPECT_EQ(LogBodyBytes("a\\q", false), std::nullopt);
}

// The wrapper changes nothing that goes over the line, and records it as it went,
// with the key of an echo found across the reads it came in.
TEST(RecordingTransport, RecordsWritesAndReadsInOrderUnchanged)
{
    FakeTransport fake;
    fake.IsOpen = true;
    fake.Echo = true;
    fake.Default = {{2, "OK\r\n"}};
    VectorSink sink;
    int64_t now = 100;
    RecordingTransport log(fake, sink, [&] { return now++; });
    FakeWaiter waiter;

    // Reads of at most 100 bytes: the echo arrives in two pieces, split inside the key.
    const std::string command = "AT+DSCADDR@" + std::string(60, 'h') + ",1883,dev01," + std::string(40, 'k') + ",20\r\n";
    ASSERT_TRUE(ExchangeCommand(log, waiter, command, "OK", "ERROR"));
    EXPECT_EQ(fake.Written, std::vector<std::string>{command});

    ASSERT_EQ(sink.Entries.size(), 3u);
    const std::string echoed = sink.Entries[1].Bytes + sink.Entries[2].Bytes;
    EXPECT_EQ(sink.Entries[0].Bytes, command);
    EXPECT_EQ(echoed, command + "OK\r\n");
    const Dir dirs[] = {Dir::Sent, Dir::Received, Dir::Received};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sink.Entries[i].Dir, dirs[i]);
        EXPECT_EQ(sink.Entries[i].TimeMs, 100 + static_cast<int64_t>(i));
    }
    const std::string masked = "AT+DSCADDR@" + std::string(60, 'h') + ",1883,dev01,***";
    EXPECT_EQ(Chinese(LogLine(sink.Entries[0], {})), "00:00:00.100  发送  " + masked + ",20\\r\\n");
    EXPECT_EQ(Chinese(LogLine(sink.Entries[1], {})), "00:00:00.101  接收  " + masked);
    EXPECT_EQ(Chinese(LogLine(sink.Entries[2], {})), "00:00:00.102  接收  ***,20\\r\\nOK\\r\\n");
}

} // namespace
