#pragma once
#include <string>

#include "Message.h"

// UTF-8 inside, wide strings at the Windows calls (Windows build only).
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// The system's text for an error code, UTF-8, without the closing period.
Message OsReason(unsigned long err);
