#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Result.h"

// The language of the window's and dtuctl's texts. The sources hold the Chinese
// texts; English comes from the translation built from dtuconfig_en.ts. Files,
// sheets, device commands and dtuctl's output columns never follow it.
enum class Language { Chinese, English };

// "zh" or "en"; none for anything else.
std::optional<Language> ParseLanguage(const std::string& code);

// Takes "--lang X" or "--lang=X" out of the arguments (after the program's
// name); the last one given counts, none when there is none. A value other than
// zh or en, or a missing one, fails; the options are taken out all the same.
Result<std::optional<Language>> TakeLanguageOption(std::vector<std::string>& args);
