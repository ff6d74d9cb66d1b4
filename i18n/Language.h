#pragma once
#include <optional>
#include <string>
#include <vector>

#include <QString>

class QCoreApplication;

// The language of the window's and dtuctl's texts. The sources hold the Chinese
// texts; English comes from the translation built from dtuconfig_en.ts. Files,
// sheets, device commands and dtuctl's output columns never follow it.
enum class Language { Chinese, English };

// "zh" or "en"; none for anything else.
std::optional<Language> ParseLanguage(const QString& code);
QString LanguageCode(Language language);

// English for a locale en_* (en_US.UTF-8, en_GB…), Chinese for every other one.
Language LanguageOfLocale(const QString& localeName);

// The choice kept in the settings file ([ui] language), if any.
std::optional<Language> SavedLanguage();

// Keeps the choice in the settings file's [ui] section, leaving the rest of the
// file as it was; empty, or why it could not be written.
std::string SaveLanguage(Language language);

// --lang when given, else the settings file's choice, else the system locale.
Language ChooseLanguage(std::optional<Language> fromCommandLine);

// Takes "--lang X" or "--lang=X" out of argv (or of the arguments after the
// program's name). A value other than zh or en, or a missing one, leaves error set.
std::optional<Language> TakeLanguageOption(int& argc, char** argv, QString& error);
std::optional<Language> TakeLanguageOption(std::vector<std::string>& args, QString& error);

// Installs the language's translation into app (nothing for Chinese); false when
// the English one could not be loaded.
bool InstallLanguage(QCoreApplication& app, Language language);

// For a program that shows few texts (dtuctl): the language is chosen as
// ChooseLanguage(none) does and installed at the first text translated, so a
// run that shows none never reads the settings file.
void InstallLanguageAtFirstText(QCoreApplication& app);

// The language installed by InstallLanguage, Chinese before any.
Language CurrentLanguage();
