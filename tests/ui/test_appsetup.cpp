#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "AppSetup.h"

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

} // namespace
