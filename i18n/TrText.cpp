/*
 * Renders messages and source texts with the installed function at the moment of the call, so a
 * message built earlier follows a later change of language.
 */
#include "TrText.h"

namespace {
CoreTranslation translation = nullptr;
}

void SetCoreTranslation(CoreTranslation translate)
{
    translation = translate;
}

std::string TrText(const Message& message)
{
    if (!translation)
        return Chinese(message);
    return message.Render([](const std::string& chinese) { return translation(chinese.c_str()); });
}

std::string TrText(const char* chinese)
{
    return translation ? translation(chinese) : std::string(chinese);
}
