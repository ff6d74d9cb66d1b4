#pragma once
#include "TrText.h"
#include "LanguageOption.h"

// dtuctl on Linux runs the commands on project files and their exports without
// Qt, so that they start as fast as a plain program; the commands that need it
// (devices, the station, the import) and the translation into English come
// from the whole program in its module (dtuctlfull), loaded when first needed.

// The arguments the whole program gets, as main got them.
void KeepArgsForHandOff(int argc, char** argv);

// Runs the whole program on those arguments; its exit status.
int HandOff();

// The translation for the language given (none: the one the settings file or
// the system names, decided at the first text), from the module at the first
// text translated; the Chinese when the module cannot be loaded.
std::string TranslateThroughFullProgram(const char* chinese);
void ChooseLanguageForHandOff(std::optional<Language> language);
