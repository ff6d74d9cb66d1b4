#pragma once
#include <string>
#include <string_view>

#include "GbkBytes.h"

// GBK bytes to and from UTF-8, for code that has no Qt strings. Bytes that
// cannot be decoded become U+FFFD; characters GBK cannot hold become '?'.
std::string GbkToUtf8(const Gbk& text);

// Texts whose UTF-8 form is known beforehand (the list's header and type names,
// from the model): the conversions to UTF-8 look them up first, so that a list
// of ASCII names never opens the converter. The lookup gives null for any other
// text; none is set until the model hands its own over.
using KnownUtf8Lookup = const char* (*)(const Gbk& text);
void SetKnownUtf8(KnownUtf8Lookup lookup);
const char* KnownUtf8(const Gbk& text);

// ASCII bytes are the same text in GBK and in UTF-8; most cells are plain ASCII.
inline bool IsAscii(std::string_view bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
Gbk Utf8ToGbk(std::string_view utf8);

// The GBK bytes of a UTF-8 text when GBK holds all of it; false otherwise. For
// many texts in a row (a table's cells).
bool Utf8ToGbkExact(std::string_view utf8, Gbk& gbk);
