#pragma once
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Runs then once, when control returns to the event loop after widget's first
// paint: the paint pass flushes before, so its first frame is on the screen.
inline void OnFirstFrame(QWidget* widget, std::function<void()> then)
{
    class FirstPaint : public QObject {
    public:
        FirstPaint(QWidget* watched, std::function<void()> run) : QObject(watched), then_(std::move(run))
        {
            watched->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && then_) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] {
                    const std::function<void()> run = std::move(then_);
                    then_ = nullptr;
                    deleteLater();
                    run();
                });
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        std::function<void()> then_;
    };
    new FirstPaint(widget, std::move(then));
}
