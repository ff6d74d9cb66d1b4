/*
 * Converts text between UTF-8 and UTF-16 through the Windows API and turns a system error code
 * into a message. Both conversions call the API twice, first for the length and then to fill a
 * string of exactly that size.
 */
#include "WideText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "Message.h"

std::wstring Wide(const std::string& utf8)
{
    // The API treats a source length of 0 as an error, so empty text is answered before the call.
    if (utf8.empty())
        return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

Message OsReason(unsigned long err)
{
    // The system allocates this buffer, hence the cast address of the pointer below; LocalFree
    // releases it once the text is copied.
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                         | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, err, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = n && text ? std::wstring(text, n) : std::wstring();
    if (text)
        ::LocalFree(text);
    // "Denied.\r\n" becomes "Denied"; if nothing is left, the message shows the number instead.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    return reason.empty() ? CoreText("错误 %1", {std::to_string(err)}) : Verbatim(Utf8(reason));
}
