#include "GbkText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Windows holds GBK as code page 936.
namespace {

constexpr UINT CodePage936 = 936;

std::wstring Decode(UINT codePage, std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int n = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), n);
    return wide;
}

std::string Encode(UINT codePage, const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const char* fallback = codePage == CP_UTF8 ? nullptr : "?";
    // No best fit ("é" as "e"): what GBK cannot hold becomes '?', as on Linux.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int n = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), n, fallback, nullptr);
    return bytes;
}

// A byte that starts no character, or a pair that is none, is one U+FFFD, and
// an ASCII byte after a lead byte stays itself, as Qt's ICU converter reads them.
std::wstring DecodeGbk(std::string_view bytes)
{
    if (bytes.empty()
        || ::MultiByteToWideChar(CodePage936, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0)
            > 0)
        return Decode(CodePage936, bytes);
    std::wstring wide;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            wide += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        size_t length = 1;
        if (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) {
            const auto t = static_cast<unsigned char>(bytes[i + 1]);
            length = t >= 0x40 && t != 0x7F && t != 0xFF ? 2 : 1;
        }
        wchar_t one[2];
        const int n = ::MultiByteToWideChar(CodePage936, MB_ERR_INVALID_CHARS, bytes.data() + i, static_cast<int>(length), one, 2);
        wide += n == 1 ? one[0] : L'\xFFFD';
        i += length;
    }
    return wide;
}

} // namespace

std::string GbkToUtf8(const Gbk& text)
{
    return Encode(CP_UTF8, DecodeGbk(text.View()));
}

Gbk Utf8ToGbk(std::string_view utf8)
{
    // GBK holds nothing beyond the first plane: one '?' for each such character,
    // not one for each half of its pair.
    std::wstring wide = Decode(CP_UTF8, utf8);
    std::wstring plane;
    for (size_t i = 0; i < wide.size(); ++i) {
        const bool pair = i + 1 < wide.size() && IS_HIGH_SURROGATE(wide[i]) && IS_LOW_SURROGATE(wide[i + 1]);
        plane += pair ? L'?' : wide[i];
        i += pair;
    }
    return Gbk(Encode(CodePage936, plane));
}

bool Utf8ToGbkExact(std::string_view utf8, Gbk& gbk)
{
    if (utf8.empty()) {
        gbk = Gbk();
        return true;
    }
    const int size = static_cast<int>(utf8.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (n <= 0)
        return false;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
    BOOL usedDefault = FALSE;
    const int length = ::WideCharToMultiByte(CodePage936, WC_NO_BEST_FIT_CHARS, wide.data(), n, nullptr, 0, nullptr,
                                             &usedDefault);
    if (length <= 0 || usedDefault)
        return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CodePage936, WC_NO_BEST_FIT_CHARS, wide.data(), n, bytes.data(), length, nullptr, nullptr);
    gbk = Gbk(std::move(bytes));
    return true;
}
