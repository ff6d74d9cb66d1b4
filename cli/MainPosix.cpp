#include "Commands.h"
#include "Dtuctl.h"
#include "HandOff.h"

int main(int argc, char** argv)
{
    KeepArgsForHandOff(argc, argv);
    std::vector<std::string> args;
    std::optional<Language> language;
    if (!StartDtuctl(argc, argv, args, language))
        return ExitBadInput;
    // Chinese is the texts themselves; any other choice is made by the whole
    // program's module at the first text shown, so that a run that shows none
    // never loads it.
    if (language != Language::Chinese) {
        ChooseLanguageForHandOff(language);
        SetCoreTranslation(TranslateThroughFullProgram);
    }
    return RunDtuctl(args);
}
