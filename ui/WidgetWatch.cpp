/*
 * Attaches handlers to existing widgets through event filters. Each Watcher waits for one event
 * type and is a child of its widget, so Qt deletes it with the widget and callers keep no pointer.
 */
#include "WidgetWatch.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

class Watcher : public QObject {
public:
    Watcher(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler)
        : QObject(widget), type_(type), handler_(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A true result ends the event here, and the widget never gets it.
        if (event->type() == type_ && handler_(event))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> handler_;
};

} // namespace

void OnResize(QWidget* widget, std::function<void()> handler)
{
    for (QEvent::Type type : {QEvent::Resize, QEvent::Show})
        new Watcher(widget, type, [handler](QEvent*) {
            // False lets the widget still handle its own resize or show.
            handler();
            return false;
        });
}

void OnKey(QWidget* widget, std::function<bool(QKeyEvent*)> handler)
{
    new Watcher(widget, QEvent::KeyPress,
                [handler = std::move(handler)](QEvent* event) { return handler(static_cast<QKeyEvent*>(event)); });
}

void EnterPressesButton(QWidget* button)
{
    auto* b = qobject_cast<QAbstractButton*>(button);
    if (!b)
        return;
    OnKey(b, [b](QKeyEvent* key) {
        // The keypad's Enter carries KeypadModifier, so that one is allowed; Ctrl+Enter, for
        // example, passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (b->isEnabled())
            b->click();
        // The key is used up even when the button is disabled.
        return true;
    });
}
