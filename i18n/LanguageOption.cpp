/*
 * Parses language codes and removes the language option from an argument list. The scan runs to
 * the end even after a bad value, so the caller gets back a list without any of the options.
 */
#include "LanguageOption.h"

std::optional<Language> ParseLanguage(const std::string& code)
{
    if (code == "zh")
        return Language::Chinese;
    if (code == "en")
        return Language::English;
    return std::nullopt;
}

Result<std::optional<Language>> TakeLanguageOption(std::vector<std::string>& args)
{
    // Said before any language is chosen, so in the option's own words.
    std::string error;
    std::optional<Language> language;
    std::vector<std::string> kept;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--lang") {
            if (i + 1 >= args.size()) {
                error = "--lang: zh or en";
                continue;
            }
            // The next argument is consumed as the value whatever it looks like, even another
            // option.
            value = args[++i];
        } else if (args[i].rfind("--lang=", 0) == 0) {
            value = args[i].substr(7);
        } else {
            kept.push_back(args[i]);
            continue;
        }
        // A later valid option replaces the language but does not clear an earlier error: "--lang
        // fr --lang en" fails.
        language = ParseLanguage(value);
        if (!language)
            error = "--lang " + value + ": zh or en";
    }
    args = std::move(kept);
    if (!error.empty())
        return Fail(Verbatim(error));
    return language;
}
