#pragma once
#include <QObject>
#include <QWidget>
#include <vector>

class QAction;

// Keeps the keys of a window's own actions (the menu 文件) from the text boxes in
// it: a line edit claims Ctrl+E (end of line) and other keys of the platform's
// editing scheme before the window's shortcut may see them. Installed on the
// application, it lets those keys through to the shortcut for the window's
// widgets alone; every other key stays the box's.
class WindowKeys : public QObject {
public:
    WindowKeys(QWidget* window, std::vector<QAction*> actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::vector<QAction*> actions_;
};
