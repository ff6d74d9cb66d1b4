#pragma once
#include <string>

#include "CoreText.h"

// A text of dtuctl for people in the language the program chose, as UTF-8: the
// core's translation (CoreText.h), so that the commands that need no Qt have it
// too.
inline std::string TrText(const char* chinese)
{
    return CoreText(chinese);
}
