#include <gtest/gtest.h>

#include <QGuiApplication>

// The label's text needs the fonts, which come with the application object;
// no screen is needed, also when the cases are listed.
int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
