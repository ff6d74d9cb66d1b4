/*
 * Filters ShortcutOverride events, by which a focused widget can claim a key before shortcuts are
 * tried, and compares the key with the enabled actions' shortcuts.
 */
#include "WindowKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

WindowKeys::WindowKeys(QWidget* window, std::vector<QAction*> actions)
    : QObject(window), window_(window), actions_(std::move(actions))
{
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    // An application-wide filter also sees other windows and objects that are not widgets.
    if (!widget || widget->window() != window_)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : actions_)
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            // Not accepted: the override is refused, and the shortcut runs.
            event->ignore();
            // Stops delivery, so the text box cannot accept the event.
            return true;
        }
    return false;
}
