#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include "AppSetup.h"
#include "CloudDefaults.h"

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
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

TEST(AppSetupTest, UnitSymbolsAreDrawn)
{
    for (const char* text : {"温度", "℃", "㎡", "‰", "（：）"})
        EXPECT_GT(InkOf(QString::fromUtf8(text)), 5) << text;
}

TEST(CloudDefaultsTest, ComeFromTheSettingsFileOnlyWhenItExists)
{
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    EXPECT_FALSE(LoadCloudDefaults().has_value());

    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("dtuconfig")));
    QFile file(home.filePath(QStringLiteral("dtuconfig/dtuconfig.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[cloud]\naddress=iot.example.com\nport=1883\ndevice_id=\xe8\xae\xbe\xe5\xa4\x87\n");
    file.close();
    const std::optional<CloudTexts> cloud = LoadCloudDefaults();
    ASSERT_TRUE(cloud.has_value());
    EXPECT_EQ(cloud->Address, "iot.example.com");
    EXPECT_EQ(cloud->Port, "1883");
    EXPECT_EQ(cloud->DeviceID, "\xc9\xe8\xb1\xb8");  // 设备 in GBK
    EXPECT_EQ(cloud->DeviceKey, "");                   // not in the file
}

} // namespace
