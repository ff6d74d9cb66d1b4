/*
 * Returns source texts, passed through the installed translation function unless the calling
 * thread has a ChineseCoreTexts object alive, and fills in their numbered values afterwards.
 */
#include "CoreText.h"

namespace {
CoreTranslation translation = nullptr;
// A count rather than a flag, so scopes can nest: two opened and one closed leaves 1, still
// Chinese.
thread_local int chineseScopes = 0;
}

ChineseCoreTexts::ChineseCoreTexts()
{
    ++chineseScopes;
}

ChineseCoreTexts::~ChineseCoreTexts()
{
    --chineseScopes;
}

void SetCoreTranslation(CoreTranslation translate)
{
    translation = translate;
}

std::string CoreText(const char* chinese)
{
    return translation && chineseScopes == 0 ? translation(chinese) : std::string(chinese);
}

std::string CoreText(const char* chinese, std::initializer_list<std::string> args)
{
    const std::string format = CoreText(chinese);
    std::string text;
    text.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            // "%1" is index 0. Inserted values are not scanned again, so a "%2" inside one stays
            // as it is.
            const size_t n = static_cast<size_t>(format[i + 1] - '1');
            if (n < args.size()) {
                text += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}
