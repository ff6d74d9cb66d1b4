#include "PlatformFonts.h"

#include <QFontDatabase>
#include <QStringList>

std::span<const char* const> ChineseFontFamilies()
{
    // Windows' own UI font for Chinese, its older form, then SimSun of every
    // Chinese Windows; the Linux fonts after them for a Windows without them (Wine).
    static const char* const families[] = {"Microsoft YaHei UI", "Microsoft YaHei", "SimSun", "WenQuanYi Zen Hei",
                                           "WenQuanYi Micro Hei", "Noto Sans CJK SC"};
    return families;
}

QFont LogFont()
{
    // Qt's fixed font on Windows is Courier New.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Consolas"), font.family()});
    return font;
}
