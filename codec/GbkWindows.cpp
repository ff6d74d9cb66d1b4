#include "Gbk.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Qt for Windows is built without ICU and so has no GBK converter: code page
// 936, as in the window-free core (GbkTextWindows.cpp).

QString FromGbk(const Gbk& text)
{
    return QString::fromStdString(GbkToUtf8(text));
}

Gbk ToGbk(const QString& text)
{
    return Utf8ToGbk(text.toStdString());
}

bool GbkEncodable(const QString& text)
{
    if (text.isEmpty())
        return true;
    const std::wstring wide = text.toStdWString();
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr,
                                        0, nullptr, &usedDefault);
    return n > 0 && !usedDefault;
}

int GbkByteLength(const QString& text)
{
    return static_cast<int>(ToGbk(text).Size());
}
