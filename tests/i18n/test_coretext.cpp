// The core's texts: placeholders filled after translation, the hook the program's
// language installs, and the Chinese kept for records.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "CoreText.h"
#include "Language.h"

namespace {

TEST(CoreText, PlaceholdersTakeTheirArgumentsWhereverTheTextPutsThem)
{
    SetCoreTranslation(nullptr);
    struct Case {
        const char* text;
        std::initializer_list<std::string> args;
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
        EXPECT_EQ(CoreText(c.text, c.args), c.expected) << c.text;
}

TEST(CoreText, TranslationComesBeforeThePlaceholders)
{
    SetCoreTranslation([](const char* chinese) {
        return std::string(chinese) == "%1 与第 %2 行重复" ? std::string("row %2 holds %1 already") : std::string(chinese);
    });
    EXPECT_EQ(CoreText("%1 与第 %2 行重复", {"DTU-7", "3"}), "row 3 holds DTU-7 already");
    {
        ChineseCoreTexts chinese;
        EXPECT_EQ(CoreText("%1 与第 %2 行重复", {"DTU-7", "3"}), "DTU-7 与第 3 行重复");
    }
    EXPECT_EQ(CoreText("%1 与第 %2 行重复", {"DTU-7", "3"}), "row 3 holds DTU-7 already");
    SetCoreTranslation(nullptr);
    EXPECT_EQ(CoreText("%1 与第 %2 行重复", {"DTU-7", "3"}), "DTU-7 与第 3 行重复");
}

TEST(CoreText, InstallLanguageSetsAndResetsTheHook)
{
    int argc = 1;
    char name[] = "i18n_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    ASSERT_TRUE(InstallLanguage(app, Language::English));
    EXPECT_EQ(CoreText("端口不存在"), "no such port");
    EXPECT_EQ(CoreText("串行口:“%1”- 不能打开串行口(%2)", {"COM3", CoreText("端口不存在")}),
              "Serial port “COM3”: cannot open the serial port (no such port)");
    // A text the translation does not hold shows as it is.
    EXPECT_EQ(CoreText("译文里没有的句子 %1", {"x"}), "译文里没有的句子 x");
    {
        // Kept Chinese on this thread only: another one at the same time gets English.
        ChineseCoreTexts chinese;
        EXPECT_EQ(CoreText("端口不存在"), "端口不存在");
        std::string other;
        std::thread([&] { other = CoreText("端口不存在"); }).join();
        EXPECT_EQ(other, "no such port");
    }
    EXPECT_EQ(CoreText("端口不存在"), "no such port");

    ASSERT_TRUE(InstallLanguage(app, Language::Chinese));
    EXPECT_EQ(CoreText("端口不存在"), "端口不存在");
    EXPECT_EQ(QCoreApplication::translate("dtuconfig", "端口不存在"), QString::fromUtf8("端口不存在"));
    EXPECT_EQ(CoreText("信号强度 %1（未知）", {"99"}), "信号强度 99（未知）");
}

} // namespace
