#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

// The offscreen screen is as large as a common desktop's (its own default,
// 800 x 600, is less than the window's default size), or DTU_TEST_SCREEN
// ("1366x768") for the tests that fit the window to a small one.
// Returns the screen file to remove once the application has read it. Each
// process has its own: ctest runs many at once.
static QString SetOffscreenScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return {};
    QByteArray size = qgetenv("DTU_TEST_SCREEN");
    if (size.isEmpty())
        size = "1600x1000";
    const QList<QByteArray> wh = size.split('x');
    if (wh.size() != 2)
        return {};
    const QString name = QStringLiteral("dtu_ui_tests_screen_%1.json").arg(QCoreApplication::applicationPid());
    // The platform's options are split at ':', so a path with a drive letter
    // (Windows) is given relative to the current folder instead.
    const QString temp = QDir::temp().filePath(name);
    const QString path = temp.contains(QLatin1Char(':')) ? name : temp;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": " + wh[0] + ", \"height\": " + wh[1]
               + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    return path;
}

int main(int argc, char** argv)
{
    const QString screen = SetOffscreenScreen();
    QApplication app(argc, argv);
    if (!screen.isEmpty())
        QFile::remove(screen);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
