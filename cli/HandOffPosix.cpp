/*
 * Reaches the whole program's module by two ways: HandOff runs its main on the kept arguments, and
 * TranslateThroughFullProgram asks it once for a translation function. Both go through
 * FullProgram, which loads the module at the first need. The arguments and the language must
 * therefore be stored before either is used.
 */
#include "HandOff.h"

#include <cstdio>

#include "Commands.h"
#include "HandOffModule.h"
#include "LoadModule.h"

namespace {

int keptArgc = 0;
char** keptArgv = nullptr;
int chosenLanguage = -1;  // -1: not given; 0 Chinese; 1 English

using FullMain = int (*)(int, char**);
using FullTranslation = CoreTranslation (*)(int);

struct Full {
    FullMain Main = nullptr;
    FullTranslation Translation = nullptr;
};

const Full& FullProgram()
{
    // The static keeps a failed load too: both pointers stay null and no second attempt is made.
    static const Full full = [] {
        Full found;
        ModuleEntry translation = nullptr;
        if (const ModuleEntry entry =
                LoadModule(DTUCTL_FULL_MODULE_NAME, DTUCTL_FULL_MODULE_BUILT, {}, "dtuctl_full_version",
                           DtuctlFullModuleVersion, "dtuctl_full_main", "dtuctl_full_translation", &translation)) {
            found.Main = reinterpret_cast<FullMain>(entry);
            found.Translation = reinterpret_cast<FullTranslation>(translation);
        }
        return found;
    }();
    return full;
}

} // namespace

void KeepArgsForHandOff(int argc, char** argv)
{
    keptArgc = argc;
    keptArgv = argv;
}

int HandOff()
{
    // Text still buffered here goes out ahead of what the module prints.
    std::fflush(stdout);
    const Full& full = FullProgram();
    if (!full.Main) {
        std::fprintf(stderr, "dtuctl: %s\n", TrText(CoreText("找不到模块 %1", {DTUCTL_FULL_MODULE_NAME})).c_str());
        return ExitDeviceFailed;
    }
    return full.Main(keptArgc, keptArgv);
}

void ChooseLanguageForHandOff(std::optional<Language> language)
{
    chosenLanguage = !language ? -1 : *language == Language::English ? 1 : 0;
}

std::string TranslateThroughFullProgram(const char* chinese)
{
    // Settled at the first text: a language chosen after that has no effect.
    static const CoreTranslation translate = [] {
        const Full& full = FullProgram();
        return full.Translation ? full.Translation(chosenLanguage) : nullptr;
    }();
    return translate ? translate(chinese) : std::string(chinese);
}
