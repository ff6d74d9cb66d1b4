// The floor of the start-up benchmark: a Qt Widgets program showing one empty
// window the size of the main window, reporting its first frame, then quitting.
// Built a second time with DTU_MINIMAL_TEXT: the same window with one line of
// Chinese text, to tell what drawing any text at all costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "StartProbe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(721, 606);
#ifdef DTU_MINIMAL_TEXT
    auto* label = new QLabel(QString::fromUtf8("变量管理"), &window);
    label->move(8, 8);
#endif
    window.show();
    OnFirstFrame(&window, [] {
        ReportToBench("shown");
        QCoreApplication::quit();
    });
    return app.exec();
}
