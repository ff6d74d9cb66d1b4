// plcsim: a PLC as a MODBUS-RTU slave on a pseudo-terminal (libmodbus's slave
// functions), to try 读取PLC and dtuctl plc-read without hardware.
#include <csv.h>
#include <fcntl.h>
#include <modbus.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "PseudoTerminal.h"

namespace {

const char* const Usage =
    "Usage: plcsim [options] MAP.csv\n"
    "A PLC as a MODBUS-RTU slave on a pseudo-terminal. The first line printed is the\n"
    "path of the terminal to open as the serial port. MAP.csv holds the PLC's values,\n"
    "one per line as 地址类型,地址,值 (a header line of these names may come first):\n"
    "  0X,20,1          coil 20 (function 01)\n"
    "  4X,100,-12       holding register 100, 16 bits (function 03)\n"
    "  4X32,200,70000   registers 200 and 201 holding one 32-bit value\n"
    "Addresses are the protocol's, from 0. A request for an address outside the map\n"
    "gets exception 02 (非法数据地址), an unknown function exception 01.\n"
    "\n"
    "  --station N        answer as station N (default 1)\n"
    "  --word-order W     high-first (default) or low-first: where 4X32 puts its high word\n"
    "  --baud B           take as long as the request and answer need at B baud (10 bits a byte)\n"
    "  --log FILE         append one line per request: function, address, count\n"
    "  --link PATH        make PATH a symbolic link to the terminal (removed at exit)\n"
    "  --duration SEC     exit after SEC seconds\n"
    "Misbehaviour, for tests:\n"
    "  --silent           never answer\n"
    "  --bad-crc          answer with a wrong checksum\n"
    "  --delay MS         answer MS milliseconds late\n"
    "  --late MS          the same\n"
    "  --repeat-answers   send every answer twice, back to back (an echo, a repeating converter)\n"
    "  --repeat-gap MS    with --repeat-answers: the copy MS milliseconds after the answer\n"
    "  --trailing         four stray bytes after every answer\n"
    "  --help             show this text\n";

struct Options {
    std::string MapPath, LogPath, Link;
    long Station = 1, Baud = 0, DelayMs = 0, DurationSec = 0, RepeatGapMs = 0;
    bool LowFirst = false, Silent = false, BadCrc = false, RepeatAnswers = false, Trailing = false;
};

volatile sig_atomic_t stopRequested = 0;
int wakeWrite = -1;

void OnSignal(int)
{
    stopRequested = 1;
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] ssize_t r = write(wakeWrite, &byte, 1);
    errno = saved;
}

bool ParseNumber(const std::string& text, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() && *end == 0;
}

// The map: coil and register values by address.
struct PlcMap {
    std::map<int, uint8_t> Coils;
    std::map<int, uint16_t> Registers;
};

struct CsvState {
    std::vector<std::string> Fields;
    std::vector<std::vector<std::string>> Rows;
};

void OnField(void* text, size_t size, void* data)
{
    static_cast<CsvState*>(data)->Fields.emplace_back(static_cast<const char*>(text), size);
}

void OnRow(int, void* data)
{
    auto* s = static_cast<CsvState*>(data);
    s->Rows.push_back(std::move(s->Fields));
    s->Fields.clear();
}

bool ReadMap(const Options& o, PlcMap& map)
{
    FILE* f = std::fopen(o.MapPath.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "plcsim: %s: %s\n", o.MapPath.c_str(), std::strerror(errno));
        return false;
    }
    csv_parser parser;
    csv_init(&parser, CSV_APPEND_NULL);
    CsvState state;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        csv_parse(&parser, buffer, n, OnField, OnRow, &state);
    csv_fini(&parser, OnField, OnRow, &state);
    csv_free(&parser);
    std::fclose(f);
    int line = 0;
    for (const std::vector<std::string>& row : state.Rows) {
        ++line;
        if (row.empty() || (row.size() == 1 && row[0].empty()))
            continue;
        if (line == 1 && row[0].find("地址类型") != std::string::npos)
            continue;
        long addr = 0, value = 0;
        const std::string type = row[0];
        const bool ok = row.size() == 3 && ParseNumber(row[1], addr) && ParseNumber(row[2], value) && addr >= 0;
        if (ok && type == "0X" && addr <= 65535 && (value == 0 || value == 1)) {
            map.Coils[static_cast<int>(addr)] = static_cast<uint8_t>(value);
        } else if (ok && type == "4X" && addr <= 65535 && value >= -32768 && value <= 65535) {
            map.Registers[static_cast<int>(addr)] = static_cast<uint16_t>(value);
        } else if (ok && type == "4X32" && addr <= 65534 && value >= -2147483648L && value <= 4294967295L) {
            const auto v = static_cast<uint32_t>(value);
            const auto high = static_cast<uint16_t>(v >> 16), low = static_cast<uint16_t>(v & 0xFFFF);
            map.Registers[static_cast<int>(addr)] = o.LowFirst ? low : high;
            map.Registers[static_cast<int>(addr) + 1] = o.LowFirst ? high : low;
        } else {
            std::fprintf(stderr, "plcsim: %s line %d: not 0X/4X/4X32,address,value in range\n", o.MapPath.c_str(), line);
            return false;
        }
    }
    return true;
}

template <typename T>
bool Covers(const std::map<int, T>& area, int addr, int count)
{
    for (int a = addr; a < addr + count; ++a)
        if (!area.count(a))
            return false;
    return count > 0;
}

// One mapping over each area's span; holes inside are refused before libmodbus answers.
template <typename T>
std::pair<int, int> Span(const std::map<int, T>& area)
{
    if (area.empty())
        return {0, 0};
    return {area.begin()->first, area.rbegin()->first - area.begin()->first + 1};
}

class Slave {
public:
    explicit Slave(const Options& o) : o_(o) {}
    ~Slave() { Cleanup(); }

    bool Start(const PlcMap& map);
    int Run();

private:
    modbus_t* NewContext() const;
    void Handle(const uint8_t* req, int length);
    bool Send(const uint8_t* bytes, ssize_t size);
    void Cleanup();

    const Options& o_;
    PlcMap map_;
    modbus_t* ctx_ = nullptr;
    modbus_mapping_t* mapping_ = nullptr;
    PseudoTerminal pty_;
    int reply_[2] = {-1, -1};  // libmodbus writes its answer here, for the faults to act on
    int wake_[2] = {-1, -1};
    FILE* log_ = nullptr;
};

// Never connected: the slave functions work on the terminal it is handed.
modbus_t* Slave::NewContext() const
{
    modbus_t* ctx = modbus_new_rtu("/dev/null", o_.Baud > 0 ? static_cast<int>(o_.Baud) : 115200, 'N', 8, 1);
    if (ctx)
        modbus_set_slave(ctx, static_cast<int>(o_.Station));
    return ctx;
}

bool Slave::Start(const PlcMap& map)
{
    map_ = map;
    if (pipe(wake_) != 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, reply_) != 0) {
        std::perror("plcsim: pipe");
        return false;
    }
    fcntl(reply_[1], F_SETFL, fcntl(reply_[1], F_GETFL) | O_NONBLOCK);
    wakeWrite = wake_[1];
    if (!o_.LogPath.empty() && !(log_ = std::fopen(o_.LogPath.c_str(), "a"))) {
        std::fprintf(stderr, "plcsim: %s: %s\n", o_.LogPath.c_str(), std::strerror(errno));
        return false;
    }
    const auto [coilStart, coilCount] = Span(map_.Coils);
    const auto [regStart, regCount] = Span(map_.Registers);
    mapping_ = modbus_mapping_new_start_address(static_cast<unsigned>(coilStart), static_cast<unsigned>(coilCount),
                                                0, 0, static_cast<unsigned>(regStart),
                                                static_cast<unsigned>(regCount), 0, 0);
    ctx_ = NewContext();
    if (!mapping_ || !ctx_) {
        std::fprintf(stderr, "plcsim: %s\n", modbus_strerror(errno));
        return false;
    }
    for (const auto& [addr, v] : map_.Coils)
        mapping_->tab_bits[addr - coilStart] = v;
    for (const auto& [addr, v] : map_.Registers)
        mapping_->tab_registers[addr - regStart] = v;
    return pty_.Open("plcsim", o_.Link);
}

void Slave::Handle(const uint8_t* req, int length)
{
    const int h = modbus_get_header_length(ctx_);
    const int function = req[h];
    const int addr = (req[h + 1] << 8) | req[h + 2];
    const int count = (req[h + 3] << 8) | req[h + 4];
    if (log_) {
        std::fprintf(log_, "%02d %d %d\n", function, addr, count);
        std::fflush(log_);
    }
    if (o_.Silent)
        return;
    const auto started = std::chrono::steady_clock::now();
    modbus_set_socket(ctx_, reply_[0]);
    const bool outside = (function == MODBUS_FC_READ_COILS && !Covers(map_.Coils, addr, count))
        || (function == MODBUS_FC_READ_HOLDING_REGISTERS && !Covers(map_.Registers, addr, count));
    if (outside)
        modbus_reply_exception(ctx_, req, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
    else
        modbus_reply(ctx_, req, length, mapping_);
    uint8_t answer[MODBUS_RTU_MAX_ADU_LENGTH + 16];
    const ssize_t got = read(reply_[1], answer, sizeof answer);
    if (got <= 0)
        return;
    if (o_.BadCrc)
        answer[got - 1] ^= 0x5A;
    // The line time of both frames at the given rate, then the asked delay.
    auto due = started + std::chrono::milliseconds(o_.DelayMs);
    if (o_.Baud > 0)
        due += std::chrono::microseconds((length + got) * 10 * 1000000L / o_.Baud);
    std::this_thread::sleep_until(due);
    if (!Send(answer, got))
        return;
    if (o_.Trailing) {
        static const uint8_t stray[] = {0x00, 0xFF, 0x01, 0x03};
        if (!Send(stray, sizeof stray))
            return;
    }
    if (o_.RepeatAnswers) {
        std::this_thread::sleep_for(std::chrono::milliseconds(o_.RepeatGapMs));
        Send(answer, got);
    }
}

bool Slave::Send(const uint8_t* bytes, ssize_t size)
{
    for (ssize_t sent = 0; sent < size;) {
        const ssize_t n = write(pty_.Master(), bytes + sent, static_cast<size_t>(size - sent));
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (n > 0)
            sent += n;
    }
    return true;
}

int Slave::Run()
{
    const auto end = o_.DurationSec > 0 ? std::chrono::steady_clock::now() + std::chrono::seconds(o_.DurationSec)
                                        : std::chrono::steady_clock::time_point::max();
    uint8_t req[MODBUS_RTU_MAX_ADU_LENGTH];
    while (!stopRequested) {
        int timeout = -1;
        if (end != std::chrono::steady_clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            timeout = static_cast<int>(std::min<long long>(left.count(), 60000));
        }
        pollfd fds[2] = {{pty_.Master(), POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, timeout) < 0) {
            if (errno == EINTR)
                continue;
            std::perror("plcsim: poll");
            return 1;
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        modbus_set_socket(ctx_, pty_.Master());
        const int length = modbus_receive(ctx_, req);
        if (length > 0) {
            Handle(req, length);
        } else if (length < 0) {
            modbus_flush(ctx_);  // a broken frame: wait for the next
        } else {
            // A request for another station. On a shared bus libmodbus would
            // take the next frame for that station's answer; here no other
            // station answers, so the next frame is a request again.
            modbus_free(ctx_);
            ctx_ = NewContext();
            if (!ctx_)
                return 1;
        }
    }
    return 0;
}

void Slave::Cleanup()
{
    if (ctx_)
        modbus_free(ctx_);  // the sockets are ours to close
    ctx_ = nullptr;
    if (mapping_)
        modbus_mapping_free(mapping_);
    mapping_ = nullptr;
    pty_.Close();
    for (int* fd : {&reply_[0], &reply_[1], &wake_[0], &wake_[1]})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    if (log_)
        std::fclose(log_);
    log_ = nullptr;
}

bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        auto number = [&](long& out, long min, long max) {
            std::string text;
            return value(text) && ParseNumber(text, out) && out >= min && out <= max;
        };
        std::string text;
        bool ok = true;
        if (a == "--help") {
            std::fputs(Usage, stdout);
            std::exit(0);
        } else if (a == "--station")
            ok = number(o.Station, 1, 247);
        else if (a == "--baud")
            ok = number(o.Baud, 1, 10000000);
        else if (a == "--delay" || a == "--late")
            ok = number(o.DelayMs, 0, 600000);
        else if (a == "--repeat-gap")
            ok = number(o.RepeatGapMs, 0, 600000);
        else if (a == "--repeat-answers")
            o.RepeatAnswers = true;
        else if (a == "--trailing")
            o.Trailing = true;
        else if (a == "--duration")
            ok = number(o.DurationSec, 0, 1000000);
        else if (a == "--log")
            ok = value(o.LogPath);
        else if (a == "--link")
            ok = value(o.Link);
        else if (a == "--word-order") {
            ok = value(text) && (text == "high-first" || text == "low-first");
            o.LowFirst = text == "low-first";
        } else if (a == "--silent")
            o.Silent = true;
        else if (a == "--bad-crc")
            o.BadCrc = true;
        else if (!a.starts_with("--") && o.MapPath.empty())
            o.MapPath = a;
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "plcsim: bad option %s\n%s", a.c_str(), Usage);
            return false;
        }
    }
    if (o.MapPath.empty()) {
        std::fprintf(stderr, "plcsim: no map file\n%s", Usage);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseArgs(argc, argv, o))
        return 2;
    PlcMap map;
    if (!ReadMap(o, map))
        return 2;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    Slave slave(o);
    if (!slave.Start(map))
        return 1;
    return slave.Run();
}
