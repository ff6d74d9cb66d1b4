/*
 * Checks what the application sets up around its windows: the font, Qt's Chinese key names, the
 * icon style and the cloud defaults. Text and icons are drawn into images in memory and judged by
 * their pixels, with no window shown. Two tests change state of the whole process: the translator
 * is removed again before the expectations, while the settings path stays on the temporary folder.
 */
#include <QKeySequence>
#include <QTranslator>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <memory>

#include "AppSetup.h"
#include "CloudDefaults.h"
#include "DeferredIconStyle.h"

namespace {

// Dark pixels of text drawn in the windows' font.
int InkOf(const QString& text)
{
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(ChineseFont(QApplication::font()));
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    // The painter has to finish before the pixels are read.
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    // Each pixel with a grey value below 128 counts as one, so the pale edges of smoothed letters
    // are left out.
    return ink;
}

TEST(AppSetupTest, UnitSymbolsAreDrawn)
{
    // More than 5 dark pixels out of 200 x 40 = 8000 is enough; a symbol that leaves the image
    // blank gives 0.
    for (const char* text : {"温度", "℃", "㎡", "‰", "（：）"})
        EXPECT_GT(InkOf(QString::fromUtf8(text)), 5) << text;
}

QImage Painted(const QIcon& icon, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill two equal icons could compare as
    // different around their edges.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    return image;
}

// Every icon, the deferred one too, looks as the plain style's, in every size and mode.
// With Qt's Chinese texts the 编辑 menu writes Ctrl+↑, as the desktop does, not "Ctrl+上方向".
TEST(AppSetupTest, ArrowKeysAreWrittenAsArrowsInChinese)
{
    QTranslator* qt = InstallQtTexts(*qApp, Language::Chinese);
    if (!qt)
        GTEST_SKIP() << "Qt's Chinese texts are not installed";
    const QString up = QKeySequence(Qt::CTRL | Qt::Key_Up).toString(QKeySequence::NativeText);
    const QString down = QKeySequence(Qt::CTRL | Qt::Key_Down).toString(QKeySequence::NativeText);
    const QString del = QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText);
    // The three texts are read while the translator is installed. It goes before the first
    // expectation, so that later tests do not see Chinese key names.
    QCoreApplication::removeTranslator(qt);
    delete qt;
    EXPECT_TRUE(up.endsWith(QString::fromUtf8("+↑"))) << up.toStdString();
    EXPECT_TRUE(down.endsWith(QString::fromUtf8("+↓"))) << down.toStdString();
    EXPECT_FALSE(del.isEmpty());
}

TEST(AppSetupTest, StyleGivesTheSameIcons)
{
    DeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(style.baseStyle()->name(), plain->name());
    // One icon that belongs to a toolbar and one that belongs to a message box; each is compared
    // with a separate Fusion style that has no wrapper.
    for (const QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning}) {
        const QIcon ours = style.standardIcon(which, nullptr, nullptr);
        const QIcon theirs = plain->standardIcon(which, nullptr, nullptr);
        ASSERT_FALSE(ours.isNull()) << which;
        const QIcon copy = ours;  // copies share what the first use read
        EXPECT_EQ(copy.availableSizes(), theirs.availableSizes()) << which;
        // The copy was asked first, so this also shows that the original has its sizes. Two empty
        // lists would have passed the comparison above.
        EXPECT_FALSE(ours.availableSizes().isEmpty()) << which;
        for (const int side : {8, 14, 16, 32})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                EXPECT_EQ(ours.actualSize(QSize(side, side), mode), theirs.actualSize(QSize(side, side), mode));
                EXPECT_EQ(ours.pixmap(side, mode).toImage(), theirs.pixmap(side, mode).toImage()) << which << " " << side;
            }
        // Painted() goes through QIcon::paint, another way into the icon than the pixmap() calls
        // above.
        EXPECT_EQ(Painted(ours, 16), Painted(theirs, 16)) << which;
    }
}

TEST(CloudDefaultsTest, ComeFromTheSettingsFileOnlyWhenItExists)
{
    QTemporaryDir home;
    // Keeps the user's own settings out of the test. It affects only QSettings objects made
    // afterwards, so it comes before the first load, which finds no file and gives no value.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    EXPECT_FALSE(LoadCloudDefaults().has_value());

    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("dtuconfig")));
    QFile file(home.filePath(QStringLiteral("dtuconfig/dtuconfig.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The device name is written as six bytes of UTF-8 and expected back as four bytes of GBK.
    file.write("[cloud]\naddress=iot.example.com\nport=1883\ndevice_id=\xe8\xae\xbe\xe5\xa4\x87\n");
    // Closing flushes the buffered text, so that the load reads a complete file.
    file.close();
    const std::optional<CloudTexts> cloud = LoadCloudDefaults();
    ASSERT_TRUE(cloud.has_value());
    EXPECT_EQ(cloud->Address, "iot.example.com");
    EXPECT_EQ(cloud->Port, "1883");
    EXPECT_EQ(cloud->DeviceID, "\xc9\xe8\xb1\xb8");  // 设备 in GBK
    EXPECT_EQ(cloud->DeviceKey, "");                   // not in the file
}

} // namespace
