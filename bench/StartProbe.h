#pragma once
// For the programs the start-up benchmark launches: lines to the benchmark on the
// descriptor it handed down (DTU_PROBE_FD), each with the peak resident memory so far.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <unistd.h>

// VmHWM of this process, in kB: counted from its own exec, unlike the rusage a
// parent gets back, which holds the parent's pages at fork time.
inline long PeakResidentKb()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

inline void ReportToBench(const std::string& what, long extra = 0)
{
    const char* fd = std::getenv("DTU_PROBE_FD");
    if (!fd)
        return;
    const std::string line = what + " " + std::to_string(PeakResidentKb()) + " " + std::to_string(extra) + "\n";
    [[maybe_unused]] ssize_t n = ::write(std::atoi(fd), line.data(), line.size());
}

// Runs then once a widget has been painted and that frame has reached the screen:
// the paint pass flushes before control returns to the event loop.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> then) : widget_(widget), then_(std::move(then))
    {
        widget_->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && then_) {
            widget_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                auto then = std::move(then_);
                then_ = nullptr;
                then();
            });
        }
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> then_;
};
