#pragma once
#include <QFont>
#include <span>

// The families the windows ask for, the first one present taken: the system's own
// fonts with Simplified Chinese shapes first, then those the others may have.
std::span<const char* const> ChineseFontFamilies();

// The fixed-width font of the communication log.
QFont LogFont();
