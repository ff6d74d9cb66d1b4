// Messages as values: placeholders filled after translation, values that are
// messages rendered in the same language, Chinese for records whatever the
// program's language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "Language.h"
#include "Message.h"
#include "Tr.h"

namespace {

TEST(Message, PlaceholdersTakeTheirArgumentsWhereverTheTextPutsThem)
{
    struct Case {
        const char* text;
        std::initializer_list<MessageArg> args;
        std::string expected;
    };
    const Case cases[] = {
        {"%1 与第 %2 行重复", {"DTU-7", "3"}, "DTU-7 与第 3 行重复"},
        {"%2，%1，%2", {"a", "b"}, "b，a，b"},
        {"下载中 %1%", {"37"}, "下载中 37%"},
        {"无法打开文件 %1：%2", {"%2.cloud2", "原因"}, "无法打开文件 %2.cloud2：原因"},  // an argument is not read again
        {"%3 缺少", {"a"}, "%3 缺少"},
        {"%9%0%", {}, "%9%0%"},
        {"没有参数", {}, "没有参数"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chinese(CoreText(c.text, c.args)), c.expected) << c.text;
}

// The translation comes first, then the values, each message among them in the
// same language; plain values and verbatim texts are never translated.
TEST(Message, RendersWholeInOneLanguage)
{
    const auto english = [](const std::string& chinese) -> std::string {
        if (chinese == "%1 与第 %2 行重复")
            return "row %2 holds %1 already";
        if (chinese == "端口不存在")
            return "no such port";
        if (chinese == "串行口:“%1”- 不能打开串行口(%2)")
            return "Serial port “%1”: cannot open the serial port (%2)";
        return chinese;
    };
    EXPECT_EQ(CoreText("%1 与第 %2 行重复", {"DTU-7", "3"}).Render(english), "row 3 holds DTU-7 already");
    const Message open = CoreText("串行口:“%1”- 不能打开串行口(%2)", {"端口不存在", CoreText("端口不存在")});
    EXPECT_EQ(open.Render(english), "Serial port “端口不存在”: cannot open the serial port (no such port)");
    EXPECT_EQ(Chinese(open), "串行口:“端口不存在”- 不能打开串行口(端口不存在)");
    EXPECT_EQ(Verbatim("端口不存在").Render(english), "端口不存在");

    // Joined pieces keep their order and each its own language.
    Message lines = CoreText("端口不存在") + Verbatim("\n");
    lines += Message();
    lines += CoreText("%1 与第 %2 行重复", {"a", "1"}) + Verbatim("\n");
    EXPECT_EQ(lines.Render(english), "no such port\nrow 1 holds a already\n");
    EXPECT_EQ(Chinese(lines), "端口不存在\na 与第 1 行重复\n");
    EXPECT_TRUE(Message().Empty());
    EXPECT_TRUE(Verbatim("").Empty());
    EXPECT_FALSE(lines.Empty());
}

TEST(Message, InstalledLanguageRendersOnTheScreenAndChineseStaysForRecords)
{
    int argc = 1;
    char name[] = "i18n_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    const Message open = CoreText("串行口:“%1”- 不能打开串行口(%2)", {"COM3", CoreText("端口不存在")});
    ASSERT_TRUE(InstallLanguage(app, Language::English));
    EXPECT_EQ(TrText(CoreText("端口不存在")), "no such port");
    EXPECT_EQ(TrText(open), "Serial port “COM3”: cannot open the serial port (no such port)");
    EXPECT_EQ(Tr(open), QString::fromUtf8("Serial port “COM3”: cannot open the serial port (no such port)"));
    // A text the translation does not hold shows as it is.
    EXPECT_EQ(TrText(CoreText("译文里没有的句子 %1", {"x"})), "译文里没有的句子 x");
    // The Chinese of a message is the same on every thread, whatever is installed.
    EXPECT_EQ(Chinese(open), "串行口:“COM3”- 不能打开串行口(端口不存在)");
    std::string other;
    std::thread([&] { other = TrText(open); }).join();
    EXPECT_EQ(other, "Serial port “COM3”: cannot open the serial port (no such port)");

    ASSERT_TRUE(InstallLanguage(app, Language::Chinese));
    EXPECT_EQ(TrText(CoreText("端口不存在")), "端口不存在");
    EXPECT_EQ(QCoreApplication::translate("dtuconfig", "端口不存在"), QString::fromUtf8("端口不存在"));
    EXPECT_EQ(TrText(CoreText("信号强度 %1（未知）", {"99"})), "信号强度 99（未知）");
}

} // namespace
