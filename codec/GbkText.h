#pragma once
#include <string>
#include <string_view>

#include "GbkBytes.h"

// GBK bytes to and from UTF-8, for code that has no Qt strings. Bytes that
// cannot be decoded become U+FFFD; characters GBK cannot hold become '?'.
std::string GbkToUtf8(const Gbk& text);
Gbk Utf8ToGbk(std::string_view utf8);
