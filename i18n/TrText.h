#pragma once
#include <string>

#include "Message.h"

// A text in the language the program chose, as UTF-8: the message rendered with
// the translation the program installed (none: the Chinese).
std::string TrText(const Message& message);

// A source text of dtuctl with no values, the same way.
std::string TrText(const char* chinese);

// Installed by the program with its language; none means the Chinese.
using CoreTranslation = std::string (*)(const char* chinese);
void SetCoreTranslation(CoreTranslation translate);
