#pragma once
#include <functional>

class QKeyEvent;
class QWidget;

// Small additions to a widget's own handling, without a class of its own.

// Runs handler after each resize of widget, and each time it is shown.
void OnResize(QWidget* widget, std::function<void()> handler);

// Offers each key press of widget to handler first; true when it took it.
void OnKey(QWidget* widget, std::function<bool(QKeyEvent*)> handler);

// Enter and Return press the focused button, as Space does.
void EnterPressesButton(QWidget* button);
