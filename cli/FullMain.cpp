#include <QCoreApplication>

#include <cstdio>

#include "CommandLine.h"
#include "Commands.h"
#include "Dtuctl.h"
#include "Language.h"
#include "SafeFile.h"

int DtuctlFullMain(int argc, char** argv)
{
    std::vector<std::string> args = CommandLineArgs(argc, argv);
    std::string badLanguage;
    const std::optional<Language> language = TakeLanguageOption(args, badLanguage);
    // A write beyond a file size limit fails with a message instead of ending dtuctl.
    IgnoreFileSizeSignal();
    // The serial port's notifiers want an application object; no event loop runs.
    QCoreApplication app(argc, argv);
    if (!badLanguage.empty()) {
        std::fprintf(stderr, "dtuctl: %s\n", badLanguage.c_str());
        return ExitBadInput;
    }
    // Without --lang the settings file is read only when a text is shown.
    if (language)
        InstallLanguage(app, *language);
    else
        InstallLanguageAtFirstText(app);
    return RunDtuctl(args);
}
