// dtusim: a 4G DTU on a pseudo-terminal, to try the tool without hardware.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "PseudoTerminal.h"
#include "SimDevice.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

const char* const Usage =
    "Usage: dtusim [options]\n"
    "A simulated 4G DTU on a pseudo-terminal. The first line printed is the path\n"
    "of the terminal to open as the serial port; the program answers the device\n"
    "commands there until SIGINT, SIGTERM or the end of --duration.\n"
    "\n"
    "  --link PATH        make PATH a symbolic link to the terminal (removed at exit)\n"
    "  --dump             print the configuration received at exit (also on SIGUSR1)\n"
    "  --log FILE         append every received command line to FILE, one per line\n"
    "  --duration SEC     exit after SEC seconds\n"
    "  --imei NUMBER      the IMEI in the AT+MINFO reply (default 861234567890123)\n"
    "  --appear-after SEC open the terminal (and make --link) only after SEC seconds,\n"
    "                     like a unit plugged in later; decimals allowed\n"
    "  --baud N           send and take bytes at the pace of N baud 8N1 (10 bits a byte)\n"
    "Misbehaviour, for tests:\n"
    "  --echo             echo every received command before answering\n"
    "  --chunk N          send answers in pieces of N bytes\n"
    "  --chunk-gap MS     wait MS milliseconds between pieces (default 50)\n"
    "  --delay MS         answer MS milliseconds late\n"
    "  --silent           never answer\n"
    "  --error-at N       answer ERROR to the N-th command (repeatable)\n"
    "  --refuse PREFIX    answer ERROR to every command starting with PREFIX (repeatable)\n"
    "  --zeros            put zero bytes before and inside the answers\n"
    "  --vanish-after N   on the N-th command, close the terminal without answering and exit\n"
    "  --help             show this text\n";

struct Options {
    std::string Link, LogPath;
    bool Dump = false, Echo = false, Silent = false, Zeros = false;
    long Chunk = 0, ChunkGapMs = 50, DelayMs = 0, VanishAfter = 0, DurationSec = 0;
    long Baud = 0;  // 0: as fast as the terminal takes them
    std::set<long> ErrorAt;
    std::vector<std::string> Refuse;
    std::string Imei;
    double AppearAfterSec = 0;
};

volatile sig_atomic_t stopRequested = 0;
volatile sig_atomic_t dumpRequested = 0;
// The write end of the wake pipe, global because a signal handler is given no object. Run sets it
// before installing the handlers.
int wakeWrite = -1;

// Sets a flag and writes a byte to the wake pipe, so that a signal landing between the loop's flag
// test and its poll still ends the wait. The pipe does not block: when it is full the byte is
// lost, but those already in it wake the loop. errno is restored because the interrupted code may
// be about to read it.
void OnSignal(int sig)
{
    if (sig == SIGUSR1)
        dumpRequested = 1;
    else
        stopRequested = 1;
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] ssize_t r = write(wakeWrite, &byte, 1);
    errno = saved;
}

bool ParseCount(const char* text, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    // Each test catches its own case: errno an overflow, end == text an empty string, *end
    // trailing text such as "12x".
    return errno == 0 && end != text && *end == 0 && value >= 0;
}

bool Seconds(const std::string& option, const char* text, double& value)
{
    char* end = nullptr;
    errno = 0;
    value = text ? std::strtod(text, &end) : -1;
    // The range is tested in negated form so that "nan", which strtod accepts, is refused too:
    // comparisons with NaN are false.
    if (!text || errno != 0 || end == text || *end != 0 || !(value >= 0 && value <= 86400)) {
        std::fprintf(stderr, "dtusim: %s needs a number of seconds\n", option.c_str());
        return false;
    }
    return true;
}

// False with a message for a bad command line.
bool ParseOptions(int argc, char** argv, Options& o, bool& help)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // count and text move i past the value they take, so the loop does not read it as an
        // option.
        auto count = [&](long& v) {
            if (!hasValue || !ParseCount(argv[++i], v)) {
                std::fprintf(stderr, "dtusim: %s needs a whole number\n", a.c_str());
                return false;
            }
            return true;
        };
        auto text = [&](std::string& v) {
            if (!hasValue) {
                std::fprintf(stderr, "dtusim: %s needs a value\n", a.c_str());
                return false;
            }
            v = argv[++i];
            return true;
        };
        long n = 0;
        std::string s;
        bool ok = true;
        if (a == "--help" || a == "-h")
            help = true;
        else if (a == "--link")
            ok = text(o.Link);
        else if (a == "--log")
            ok = text(o.LogPath);
        else if (a == "--dump")
            o.Dump = true;
        else if (a == "--echo")
            o.Echo = true;
        else if (a == "--silent")
            o.Silent = true;
        else if (a == "--zeros")
            o.Zeros = true;
        else if (a == "--chunk")
            ok = count(o.Chunk);
        else if (a == "--chunk-gap")
            ok = count(o.ChunkGapMs);
        else if (a == "--delay")
            ok = count(o.DelayMs);
        else if (a == "--vanish-after")
            ok = count(o.VanishAfter);
        else if (a == "--duration")
            ok = count(o.DurationSec);
        else if (a == "--baud")
            ok = count(o.Baud);
        else if (a == "--imei") {
            ok = text(o.Imei);
            if (ok && (o.Imei.empty() || o.Imei.find_first_not_of("0123456789") != std::string::npos)) {
                std::fprintf(stderr, "dtusim: --imei needs digits\n");
                ok = false;
            }
        } else if (a == "--appear-after")
            ok = Seconds(a, hasValue ? argv[++i] : nullptr, o.AppearAfterSec);
        else if (a == "--error-at") {
            ok = count(n);
            // Inserted even when count failed; the test of ok below then ends the parsing.
            o.ErrorAt.insert(n);
        } else if (a == "--refuse") {
            ok = text(s);
            o.Refuse.push_back(s);
        } else {
            std::fprintf(stderr, "dtusim: unknown option %s (see --help)\n", a.c_str());
            return false;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Zero bytes before the answer and between its lines, as a noisy line gives.
std::string WithZeros(const std::string& reply)
{
    // "OK\r\n" becomes two zeros and "OK\r\n"; a reply of several lines also gets a zero after
    // each line feed but the last.
    std::string out(2, '\0');
    for (size_t i = 0; i < reply.size(); ++i) {
        out += reply[i];
        if (reply[i] == '\n' && i + 1 < reply.size())
            out += '\0';
    }
    return out;
}

// Bytes with a time: in out_ the earliest moment they may be sent, in in_ the moment the first of
// them starts on the line.
struct Piece {
    Clock::time_point At;
    std::string Bytes;
};

// Runs on one thread around the poll loop in Run. Bytes read go through Receive to input_,
// directly or by way of in_; TakeReceived cuts them into lines, HandleLine queues the answers in
// out_, and SendDue writes them when their time comes.
class Simulator {
public:
    explicit Simulator(const Options& o) : o_(o)
    {
        if (!o.Imei.empty())
            device_.SetImei(o.Imei);
    }

    int Run();

private:
    bool OpenTerminal();
    bool WaitToAppear();
    void HandleLine(const std::string& raw);
    void Schedule(const std::string& bytes, Clock::time_point start, bool chunked);
    void Receive(const char* bytes, size_t n);
    void TakeReceived();
    void SendDue();
    Clock::time_point SendAt() const;
    Clock::time_point NextWake() const;
    void Cleanup();

    // A reference, so the options must outlive the simulator.
    const Options& o_;
    SimDevice device_;
    PseudoTerminal pty_;
    int wake_[2] = {-1, -1};
    FILE* log_ = nullptr;
    bool vanished_ = false;
    long commands_ = 0;
    // Bytes taken but not yet ended by a line feed; a command may arrive over several reads.
    std::string input_;
    std::deque<Piece> out_;
    Clock::time_point end_ = Clock::time_point::max();
    // The line's pace: one byte's time (zero when unpaced). Received bytes wait in
    // in_ (At: when the first of them starts) until their time on the line has
    // passed; the front piece of out_ goes out a byte at a time from txStart_.
    Clock::duration byte_{};
    std::deque<Piece> in_;
    Clock::time_point rxFree_{}, txFree_{}, txStart_{};
    bool txStarted_ = false;
    size_t txSent_ = 0;
};

bool Simulator::OpenTerminal()
{
    if (!pty_.Open("dtusim", o_.Link))
        return false;
    // Without O_NONBLOCK a write to a full terminal would stall the whole loop instead of giving
    // EAGAIN.
    fcntl(pty_.Master(), F_SETFL, fcntl(pty_.Master(), F_GETFL) | O_NONBLOCK);
    return true;
}

// Not there yet, as a unit not yet plugged in; false when stopped meanwhile.
bool Simulator::WaitToAppear()
{
    const auto at = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(o_.AppearAfterSec));
    while (!stopRequested && Clock::now() < std::min(at, end_)) {
        pollfd p{wake_[0], POLLIN, 0};
        // Rounded up, since a remainder below one millisecond would otherwise become a zero
        // timeout and spin. Waits above a minute are cut, and the loop goes round again.
        const auto ms = std::chrono::ceil<Ms>(std::min(at, end_) - Clock::now()).count();
        if (poll(&p, 1, static_cast<int>(std::clamp<long long>(ms, 0, 60000))) > 0) {
            char drain[16];
            while (read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
    }
    return !stopRequested && Clock::now() < end_;
}

void Simulator::Schedule(const std::string& bytes, Clock::time_point start, bool chunked)
{
    // Never earlier than the last piece queued, so out_ stays in time order and a later answer
    // cannot overtake a delayed one.
    if (!out_.empty())
        start = std::max(start, out_.back().At);
    // With --chunk 4 and the default gap, ten bytes go out as 4, 4 and 2, at start, 50 ms and 100
    // ms later. Empty bytes queue nothing, so a size of zero never drives the loop.
    const size_t size = chunked && o_.Chunk > 0 ? static_cast<size_t>(o_.Chunk) : bytes.size();
    for (size_t pos = 0; pos < bytes.size(); pos += size) {
        out_.push_back({start, bytes.substr(pos, size)});
        start += Ms(o_.ChunkGapMs);
    }
}

void Simulator::HandleLine(const std::string& raw)
{
    ++commands_;
    // raw ends with its line feed, as TakeReceived cuts it, so the size is at least one.
    std::string line = raw.substr(0, raw.size() - 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (log_) {
        std::fwrite(line.data(), 1, line.size(), log_);
        std::fputc('\n', log_);
        std::fflush(log_);
    }
    // The command is logged but not carried out. Setting vanished_ stops further lines and sends,
    // so answers still queued are dropped, and Run leaves its loop to close the terminal.
    if (o_.VanishAfter > 0 && commands_ == o_.VanishAfter) {
        vanished_ = true;
        return;
    }
    const auto now = Clock::now();
    // The echo keeps the line end as received and ignores --delay, --chunk and --silent.
    if (o_.Echo)
        Schedule(raw, now, false);
    bool refused = o_.ErrorAt.count(commands_) > 0;
    for (const std::string& prefix : o_.Refuse)
        refused = refused || line.compare(0, prefix.size(), prefix) == 0;
    // A refused command never reaches the device, so it leaves the configuration alone. With
    // --silent the device still carries the command out, and only the reply is withheld.
    const std::string reply = refused ? "ERROR\r\n" : device_.Answer(line);
    if (o_.Silent)
        return;
    Schedule(o_.Zeros ? WithZeros(reply) : reply, now + Ms(o_.DelayMs), true);
}

// Bytes read from the terminal: at once when unpaced, else each after its time on
// the line, the next starting when the one before has been taken.
void Simulator::Receive(const char* bytes, size_t n)
{
    if (byte_ == Clock::duration::zero()) {
        input_.append(bytes, n);
        return;
    }
    // Bytes read while earlier ones are still on the line start when those end; after a pause they
    // start now.
    const auto start = std::max(rxFree_, Clock::now());
    in_.push_back({start, std::string(bytes, n)});
    rxFree_ = start + static_cast<long>(n) * byte_;
}

// Handles every command line whose last byte has been taken by now.
void Simulator::TakeReceived()
{
    const auto now = Clock::now();
    while (!in_.empty()) {
        Piece& p = in_.front();
        // Counts the whole byte times passed since At. Moving At by just that many keeps the
        // remainder: after 2.5 byte times two bytes are taken and the half counts towards the
        // third. byte_ is not zero here, because in_ is filled only when paced.
        const auto onLine = p.At <= now ? static_cast<size_t>((now - p.At) / byte_) : 0;
        const size_t due = std::min(p.Bytes.size(), onLine);
        input_.append(p.Bytes, 0, due);
        p.Bytes.erase(0, due);
        p.At += static_cast<long>(due) * byte_;
        if (!p.Bytes.empty())
            break;
        in_.pop_front();
    }
    size_t lf;
    while (!vanished_ && (lf = input_.find('\n')) != std::string::npos) {
        const std::string raw = input_.substr(0, lf + 1);
        input_.erase(0, lf + 1);
        HandleLine(raw);
    }
}

// The front piece once due: whole when unpaced, else each byte once its stop bit
// has passed.
void Simulator::SendDue()
{
    const auto now = Clock::now();
    while (!out_.empty() && out_.front().At <= now) {
        std::string& bytes = out_.front().Bytes;
        size_t count = bytes.size();
        if (count > 0 && byte_ != Clock::duration::zero()) {
            if (!txStarted_) {
                txStarted_ = true;
                // Starts no earlier than the end of the previous piece's last byte, however soon
                // this piece fell due.
                txStart_ = std::max(out_.front().At, txFree_);
                txSent_ = 0;
            }
            const auto onLine = txStart_ <= now ? static_cast<size_t>((now - txStart_) / byte_) : 0;
            // What the line would have carried by now less what was written: five byte times
            // passed and three bytes sent leave two to send, so a late wake-up is made good in one
            // write.
            count = std::min(bytes.size(), onLine > txSent_ ? onLine - txSent_ : 0);
            if (count == 0)
                return;
        }
        const ssize_t n = write(pty_.Master(), bytes.data(), count);
        if (n < 0 && errno == EAGAIN)
            return;  // the terminal is full: try again when it drains
        // Any failure but a full terminal drops the piece, so it cannot hold up those behind it.
        if (n <= 0) {
            out_.pop_front();
            txStarted_ = false;
            continue;
        }
        bytes.erase(0, static_cast<size_t>(n));
        txSent_ += static_cast<size_t>(n);
        if (!bytes.empty())
            return;
        // Reckoned from the start of the piece rather than from now, so late wake-ups do not add
        // up from piece to piece.
        if (txStarted_)
            txFree_ = txStart_ + static_cast<long>(txSent_) * byte_;
        txStarted_ = false;
        out_.pop_front();
    }
}

// When the front piece may be written (paced: its next byte); max() when none.
Clock::time_point Simulator::SendAt() const
{
    if (out_.empty())
        return Clock::time_point::max();
    const Piece& p = out_.front();
    if (byte_ == Clock::duration::zero())
        return p.At;
    // A byte is due at the end of its own time on the line, hence the one added to those sent.
    if (txStarted_)
        return txStart_ + static_cast<long>(txSent_ + 1) * byte_;
    return std::max(p.At, txFree_) + byte_;
}

// The next moment something is due: the end of --duration, a write, the last
// byte of a received line.
Clock::time_point Simulator::NextWake() const
{
    auto next = std::min(end_, SendAt());
    if (!in_.empty()) {
        const Piece& p = in_.front();
        // Without a line feed find gives npos, and the minimum is the last byte. For "AT\r\n" lf
        // is 3, and the wake-up comes four byte times after At. Pieces in in_ are never empty
        // here, so size() - 1 does not wrap.
        const size_t lf = std::min(p.Bytes.find('\n'), p.Bytes.size() - 1);
        next = std::min(next, p.At + static_cast<long>(lf + 1) * byte_);
    }
    return next;
}

void Simulator::Cleanup()
{
    // Does nothing when the terminal was not opened, so Cleanup also serves the early exits.
    pty_.Close();
    if (log_)
        std::fclose(log_);
    log_ = nullptr;
    if (o_.Dump) {
        std::fputs(device_.Dump().c_str(), stdout);
        std::fflush(stdout);
    }
}

int Simulator::Run()
{
    // The pipe must exist and be non-blocking before the handlers are installed, since they write
    // to it.
    if (pipe(wake_) != 0)
        return 1;
    fcntl(wake_[0], F_SETFL, O_NONBLOCK);
    fcntl(wake_[1], F_SETFL, O_NONBLOCK);
    wakeWrite = wake_[1];
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        sigaction(sig, &sa, nullptr);
    // A write to a closed pipe, such as stdout with its reader gone, then fails with an error
    // instead of ending the program before Cleanup.
    signal(SIGPIPE, SIG_IGN);

    if (!o_.LogPath.empty() && !(log_ = std::fopen(o_.LogPath.c_str(), "ab"))) {
        std::fprintf(stderr, "dtusim: cannot open %s: %s\n", o_.LogPath.c_str(), std::strerror(errno));
        return 1;
    }
    // Set before the wait to appear, so --duration includes the time of --appear-after.
    if (o_.DurationSec > 0)
        end_ = Clock::now() + std::chrono::seconds(o_.DurationSec);
    if (!WaitToAppear()) {
        Cleanup();
        return 0;
    }
    if (!OpenTerminal()) {
        Cleanup();
        return 1;
    }
    if (o_.Baud > 0) {
        // At 9600 baud a byte takes 10 * 1000000000 / 9600 = 1041666 ns.
        byte_ = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(10 * 1000000000LL / o_.Baud));
        prctl(PR_SET_TIMERSLACK, 1UL);  // wake-ups on the byte, not 50 µs late
    }

    bool pause = false;  // the master reported a hang-up: do not spin on it
    while (!stopRequested && !vanished_ && Clock::now() < end_) {
        if (dumpRequested) {
            dumpRequested = 0;
            std::fputs(device_.Dump().c_str(), stdout);
            std::fflush(stdout);
        }
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {pty_.Master(), POLLIN, 0}};
        const auto now = Clock::now();
        // Asked for only when something is due; a terminal with room would otherwise end every
        // wait at once.
        if (SendAt() <= now)
            fds[1].events |= POLLOUT;
        auto wake = NextWake();
        if (pause)
            wake = std::min(wake, now + Ms(100));
        timespec timeout{};
        // With nothing due there is no timeout, and only a signal or input ends the wait. A moment
        // already past gives zero.
        if (wake != Clock::time_point::max()) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::clamp<Clock::duration>(wake - now, Clock::duration::zero(), std::chrono::seconds(60)));
            timeout.tv_sec = static_cast<time_t>(ns.count() / 1000000000);
            timeout.tv_nsec = static_cast<long>(ns.count() % 1000000000);
        }
        // During a pause the master is left out, as its hang-up would end each wait at once; its
        // revents then stay zero. The pause lasts one wait, at most 100 ms.
        const int ready = ppoll(fds, pause ? 1 : 2, wake == Clock::time_point::max() ? nullptr : &timeout, nullptr);
        pause = false;
        if (ready < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            char drain[16];
            while (read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) {
            char buf[512];
            const ssize_t n = read(pty_.Master(), buf, sizeof buf);
            if (n > 0)
                Receive(buf, static_cast<size_t>(n));
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                pause = true;
        } else if (fds[1].revents & (POLLHUP | POLLERR)) {
            pause = true;
        }
        // Called after every wait, not only after a read, because paced bytes fall due by time
        // alone. It comes before SendDue so that an undelayed, unpaced answer leaves in the same
        // round.
        TakeReceived();
        if (!vanished_)
            SendDue();
    }
    Cleanup();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    bool help = false;
    // The whole line is parsed before --help is honoured, so a bad option beside it still ends
    // with status 2.
    if (!ParseOptions(argc, argv, o, help))
        return 2;
    if (help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    Simulator sim(o);
    return sim.Run();
}
