#include "GuiWaiter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

GuiWaiter::GuiWaiter()
{
    clock_.start();
}

void GuiWaiter::Sleep(int ms)
{
    QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 5)));
    }
}

uint32_t GuiWaiter::TickMs()
{
    return static_cast<uint32_t>(clock_.elapsed());
}

void GuiWaiter::HandleEvents()
{
    // Fast commands come back to back, and handling the events repaints the log:
    // once every few milliseconds keeps the window live without costing more than
    // the line's own time at high speeds.
    const qint64 now = clock_.elapsed();
    if (now - lastEventsMs_ < EventsEveryMs)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    lastEventsMs_ = clock_.elapsed();
}

void GuiWaiter::IdleStep()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(1);
}
