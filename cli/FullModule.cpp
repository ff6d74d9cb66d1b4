// The whole of dtuctl with Qt, as the module that dtuctl on Linux hands to
// (HandOff.h).
#include <QCoreApplication>

#include "TrText.h"
#include "Dtuctl.h"
#include "HandOffModule.h"
#include "Language.h"

extern "C" {

// Exported under C names, so that the loader finds them whatever the compiler.
int dtuctl_full_version()
{
    return DtuctlFullModuleVersion;
}

int dtuctl_full_main(int argc, char** argv)
{
    return DtuctlFullMain(argc, argv);
}

// The module's translation, in the language given (-1: the one the settings file
// or the system names, decided at the first text).
CoreTranslation dtuctl_full_translation(int language)
{
    static int argc = 1;
    static char name[] = "dtuctl";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                 : new QCoreApplication(argc, argv);
    if (language < 0)
        InstallLanguageAtFirstText(*app);
    else
        InstallLanguage(*app, language == 1 ? Language::English : Language::Chinese);
    return static_cast<std::string (*)(const char*)>(TrText);
}

}
