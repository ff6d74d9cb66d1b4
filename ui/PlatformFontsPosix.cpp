#include "PlatformFonts.h"

#include <QFontDatabase>

std::span<const char* const> ChineseFontFamilies()
{
    // With only Noto CJK present Qt picks Japanese glyph shapes. Zen Hei first:
    // Micro Hei draws units such as ℃ and ㎡ as blanks, and Qt does not fall back
    // from a blank glyph.
    static const char* const families[] = {"WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
                                           "Microsoft YaHei", "SimSun"};
    return families;
}

QFont LogFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}
