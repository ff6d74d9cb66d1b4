#include <cstdio>

#include "CommandLine.h"
#include "Commands.h"
#include "Dtuctl.h"
#include "HandOff.h"
#include "SafeFile.h"

int main(int argc, char** argv)
{
    KeepArgsForHandOff(argc, argv);
    std::vector<std::string> args = CommandLineArgs(argc, argv);
    std::string badLanguage;
    const std::optional<Language> language = TakeLanguageOption(args, badLanguage);
    // A write beyond a file size limit fails with a message instead of ending dtuctl.
    IgnoreFileSizeSignal();
    if (!badLanguage.empty()) {
        std::fprintf(stderr, "dtuctl: %s\n", badLanguage.c_str());
        return ExitBadInput;
    }
    // Chinese is the texts themselves; any other choice is made by the whole
    // program's module at the first text shown, so that a run that shows none
    // never loads it.
    if (language != Language::Chinese) {
        ChooseLanguageForHandOff(language);
        SetCoreTranslation(TranslateThroughFullProgram);
    }
    return RunDtuctl(args);
}
