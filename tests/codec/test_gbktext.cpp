// GBK bytes and UTF-8 without Qt strings: the same cases on every system.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "GbkText.h"

namespace {

// GBK and UTF-8 never pass for each other: only the explicit constructor and
// the conversions make one from the other.
static_assert(!std::is_convertible_v<std::string, Gbk> && !std::is_convertible_v<const char*, Gbk>
              && !std::is_convertible_v<std::string_view, Gbk>);
static_assert(!std::is_convertible_v<Gbk, std::string> && !std::is_convertible_v<Gbk, std::string_view>);
static_assert(!std::is_assignable_v<Gbk&, std::string> && !std::is_assignable_v<std::string&, Gbk>);

TEST(GbkTextTest, ConvertsBothWays)
{
    const struct {
        const char* Gbk;
        const char* Utf8;
    } cases[] = {
        {"AT+PLCFG@0,1", "AT+PLCFG@0,1"},
        {"5\xB7\xD6\xD6\xD3", "5分钟"},
        {"\xB1\xE4\xC1\xBF\xB5\xD8\xD6\xB7", "变量地址"},
        {"\xCE\xC2\xB6\xC8\xA1\xE6", "温度℃"},
        {"a\x80", "a€"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Utf8);
        EXPECT_EQ(GbkToUtf8(Gbk(c.Gbk)), c.Utf8);
        EXPECT_EQ(Utf8ToGbk(c.Utf8).Bytes(), c.Gbk);
    }
}

TEST(GbkTextTest, WhatGbkCannotHoldBecomesAQuestionMark)
{
    EXPECT_EQ(Utf8ToGbk("温😀한a").Bytes(), "\xCE\xC2??a");
}

} // namespace
