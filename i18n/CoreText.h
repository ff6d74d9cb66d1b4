#pragma once
#include <initializer_list>
#include <string>

// A text the window-free core builds for people (a refused row, a file error, a
// download failure), in the language the program chose. The sources hold the
// Chinese text in UTF-8; a program that installed English (Language.h) gets the
// translation from dtuconfig_en.ts. Texts other programs read (files, sheets,
// commands) never go through here.
std::string CoreText(const char* chinese);

// The same with "%1" … "%9" replaced by args, after translation, so that a
// translation may put the values where its language wants them.
std::string CoreText(const char* chinese, std::initializer_list<std::string> args);

// Installed by the program that loads a translation; none means the Chinese.
using CoreTranslation = std::string (*)(const char* chinese);
void SetCoreTranslation(CoreTranslation translate);

// While one lives, CoreText on this thread gives the Chinese whatever the program
// installed: for a text that a record other programs read keeps as well as shows.
class ChineseCoreTexts {
public:
    ChineseCoreTexts();
    ~ChineseCoreTexts();
    ChineseCoreTexts(const ChineseCoreTexts&) = delete;
    ChineseCoreTexts& operator=(const ChineseCoreTexts&) = delete;
};
