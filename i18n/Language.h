#pragma once
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "LanguageOption.h"

class QCoreApplication;

QString LanguageCode(Language language);

// English for a locale en_* (en_US.UTF-8, en_GB…), Chinese for every other one.
Language LanguageOfLocale(const QString& localeName);

// The choice kept in the settings file ([ui] language), if any.
std::optional<Language> SavedLanguage();

// The user's settings file (~/.config/dtuconfig/dtuconfig.ini on Linux).
QString SettingsPath();

// The settings file's text with the choice in its [ui] section, the rest as it
// was: edited line by line rather than through QSettings, which would rewrite the
// whole file and drop the user's comments in [cloud].
QByteArray SettingsWithLanguage(const QByteArray& settings, Language language);

// Any value of the settings file's [ui] section, read and edited the same way.
std::optional<QByteArray> SavedUiSetting(const QByteArray& key);
QByteArray SettingsWithUiSetting(const QByteArray& settings, const QByteArray& key, const QByteArray& value);

// --lang when given, else the settings file's choice, else the system locale.
Language ChooseLanguage(std::optional<Language> fromCommandLine);

// Takes "--lang X" or "--lang=X" out of argv, as TakeLanguageOption of
// LanguageOption.h does.
Result<std::optional<Language>> TakeLanguageOption(int& argc, char** argv);

// Installs the language's translation into app (nothing for Chinese); false when
// the English one could not be loaded.
bool InstallLanguage(QCoreApplication& app, Language language);

// For a program that shows few texts (dtuctl): the language is chosen as
// ChooseLanguage(none) does and installed at the first text translated, so a
// run that shows none never reads the settings file.
void InstallLanguageAtFirstText(QCoreApplication& app);

// A text's English translation whatever language is installed (the source when
// it has none): for a notice both languages' readers must understand.
QString EnglishText(const char* chinese);

// The language installed by InstallLanguage, Chinese before any.
Language CurrentLanguage();
