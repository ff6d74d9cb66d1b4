#pragma once
#include <string>
#include <string_view>

#include "GbkBytes.h"

// GBK bytes to and from UTF-8, for code that has no Qt strings. Bytes that
// cannot be decoded become U+FFFD; characters GBK cannot hold become '?'.
std::string GbkToUtf8(const Gbk& text);
Gbk Utf8ToGbk(std::string_view utf8);

// The GBK bytes of a UTF-8 text when GBK holds all of it; false otherwise. For
// many texts in a row (a table's cells).
bool Utf8ToGbkExact(std::string_view utf8, Gbk& gbk);
