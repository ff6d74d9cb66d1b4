#include <gtest/gtest.h>

#include <QStringDecoder>

#include "Gbk.h"
#include "Params.h"
#include "RowTexts.h"

namespace {

TEST(GbkTest, RoundTripsChineseText)
{
    const QString text = QString::fromUtf8("变量地址（M)～");
    const Gbk bytes = ToGbk(text);
    EXPECT_EQ(bytes.Bytes().substr(0, 4), "\xB1\xE4\xC1\xBF");
    EXPECT_EQ(FromGbk(bytes), text);
    EXPECT_EQ(GbkByteLength(QString::fromUtf8("中a")), 3);
}

TEST(GbkTest, TellsWhatGbkCannotHold)
{
    EXPECT_TRUE(GbkEncodable(QString::fromUtf8("温度℃")));
    EXPECT_FALSE(GbkEncodable(QString::fromUtf8("😀")));
    EXPECT_FALSE(GbkEncodable(QString::fromUtf8("한")));
    // A refusal must not stick to the next text.
    EXPECT_TRUE(GbkEncodable(QString::fromUtf8("温度")));
    EXPECT_EQ(ToGbk(QString::fromUtf8("中")).Bytes(), "\xD6\xD0");
}

TEST(GbkTest, AsciiAndTheByteAboveIt)
{
    EXPECT_EQ(GbkToUtf8(Gbk("AT+PLCFG@0,1")), "AT+PLCFG@0,1");
    EXPECT_EQ(GbkToUtf8(Gbk("5\xB7\xD6\xD6\xD3")), "5分钟");
    EXPECT_EQ(FromGbk(Gbk("a\x80")), QString::fromUtf8("a€"));  // 0x80 is the euro sign, not ASCII

    // Encoding: ASCII, control characters included, is its own GBK; the first
    // character above it is not one byte.
    EXPECT_EQ(ToGbk(QStringLiteral("AT+\x01\x7F")).Bytes(), "AT+\x01\x7F");
    EXPECT_EQ(GbkByteLength(QStringLiteral("kqz~")), 4);
    EXPECT_TRUE(GbkEncodable(QStringLiteral("\t~")));
    EXPECT_FALSE(GbkEncodable(QString(QChar(0x80))));
    EXPECT_EQ(ToGbk(QString::fromUtf8("é")).Bytes(), "\xA8\xA6");  // a pinyin letter of GB2312, two bytes
    EXPECT_EQ(GbkByteLength(QString::fromUtf8("aé")), 3);
}

// The list's texts read the same whether or not they come from the table of
// fixed texts: every header and every cell of rows of each type, flag and scaling.
TEST(GbkTest, ListTextsReadAsTheConverterReadsThem)
{
    QStringDecoder icu("GBK", QStringConverter::Flag::Stateless);
    if (!icu.isValid())
        GTEST_SKIP() << "this Qt has no GBK converter (on Windows GBK is code page 936)";
    const auto same = [&](const Gbk& gbk) {
        EXPECT_EQ(FromGbk(gbk), icu.decode(QByteArrayView(gbk.Bytes().data(), static_cast<qsizetype>(gbk.Size()))))
            << GbkToUtf8(gbk);
        EXPECT_EQ(GbkToUtf8(gbk), FromGbk(gbk).toStdString());
    };
    for (const Gbk& header : ListHeader())
        same(header);
    for (unsigned type = 0; type < 8; ++type)
        for (int flags = 0; flags < 4; ++flags) {
            VarRecord r;
            r.SetDataType(type);
            r.SetWritable(flags & 1);
            r.SetSafe(flags & 1);
            r.SetStore(flags & 2);
            r.SetMagnify(flags & 2);
            r.SetOutType(flags & 1);
            r.SetText(VarRecord::PeriodField, Gbk("5"));
            for (const RowCells& row : {RowTexts(r), OpenRowTexts(r)})
                for (const Gbk& cell : row)
                    same(cell);
        }
}

TEST(GbkTest, BrokenBytesDecodeWithoutLosingTheRest)
{
    // What cannot be decoded shows as U+FFFD, a lone lead byte at the end too.
    const QString bad = QString(QChar::ReplacementCharacter);
    EXPECT_EQ(FromGbk(Gbk("ab\x81")), "ab" + bad);
    EXPECT_EQ(FromGbk(Gbk("\xB0\xA1\x81")), QString::fromUtf8("啊") + bad);
    EXPECT_EQ(FromGbk(Gbk("x\x81\x7F")), "x" + bad + "\x7F");
    EXPECT_EQ(GbkToUtf8(Gbk("ab\x81")), "ab\xEF\xBF\xBD");
    EXPECT_EQ(FromGbk(Gbk(std::string("\xB0\xA1\0", 3))), QString::fromUtf8("啊") + QChar(u'\0'));
    EXPECT_EQ(FromGbk(Gbk("")), QString());
}

// The conversions without Qt (ICU's converter called directly on Linux, code
// page 936 on Windows) give what Qt's give, for every pair of bytes and every
// character of the first plane.
TEST(GbkTest, ConversionsWithoutQtMatchQtsOnes)
{
    if (!QStringDecoder("GBK").isValid())
        GTEST_SKIP() << "this Qt has no GBK converter (on Windows GBK is code page 936)";
    int differ = 0;
    const auto decodes = [&](const std::string& bytes) {
        if (GbkToUtf8(Gbk(bytes)) != FromGbk(Gbk(bytes)).toStdString() && ++differ < 10)
            ADD_FAILURE() << "bytes " << std::hex << static_cast<int>(static_cast<unsigned char>(bytes[0])) << " "
                          << (bytes.size() > 1 ? static_cast<int>(static_cast<unsigned char>(bytes[1])) : -1);
    };
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        decodes(std::string(1, static_cast<char>(lead)));
        decodes(std::string{static_cast<char>(lead), 'a'});
        for (int trail = 0x30; trail <= 0xFF; ++trail)
            decodes(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        const std::string utf8 = text.toStdString();
        Gbk exact;
        const bool held = Utf8ToGbkExact(utf8, exact);
        if ((Utf8ToGbk(utf8) != ToGbk(text) || held != GbkEncodable(text) || (held && exact != ToGbk(text)))
            && ++differ < 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(differ, 0);
}

TEST(GbkTest, CoreLiteralsMatchTheirText)
{
    EXPECT_EQ(Chinese(AddrErrorCaption()), "变量地址错误！");
    VarRecord r;
    r.SetText(VarRecord::VarNameField, ToGbk(QString::fromUtf8("温度")));
    // The record's GBK name inside a UTF-8 text for people.
    EXPECT_EQ(Chinese(AddrErrorText(r)), "\"温度\"变量地址超过范围，请修改！");
}

} // namespace
