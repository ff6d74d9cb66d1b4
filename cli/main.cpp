#include <QCoreApplication>

#include "Commands.h"
#include "Dtuctl.h"
#include "Language.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    std::optional<Language> language;
    const bool started = StartDtuctl(argc, argv, args, language);
    // The serial port's notifiers want an application object; no event loop runs.
    QCoreApplication app(argc, argv);
    if (!started)
        return ExitBadInput;
    // Without --lang the settings file is read only when a text is shown.
    if (language)
        InstallLanguage(app, *language);
    else
        InstallLanguageAtFirstText(app);
    return RunDtuctl(args);
}
