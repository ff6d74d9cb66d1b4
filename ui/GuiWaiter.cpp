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
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void GuiWaiter::IdleStep()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(1);
}
