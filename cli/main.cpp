#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "Commands.h"
#include "Dtuctl.h"
#include "Language.h"

namespace {

// A label's text wants the fonts, which come with the GUI's application object;
// it draws on no screen.
bool DrawsLabels(const std::vector<std::string>& args)
{
    const auto has = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
    return (!args.empty() && args[0] == "station" && (has("--labels") || has("--label-printer")))
        || (args.size() > 1 && args[0] == "record" && args[1] == "label");
}

std::unique_ptr<QCoreApplication> Application(const std::vector<std::string>& args, int& argc, char** argv)
{
    if (!DrawsLabels(args))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Its start may warn about the desktop session (no XDG_RUNTIME_DIR), which
    // means nothing on a command line.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return app;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    std::optional<Language> language;
    const bool started = StartDtuctl(argc, argv, args, language);
    // The serial port's notifiers want an application object; no event loop runs.
    const std::unique_ptr<QCoreApplication> application = Application(args, argc, argv);
    QCoreApplication& app = *application;
    if (!started)
        return ExitBadInput;
    // Without --lang the settings file is read only when a text is shown.
    if (language)
        InstallLanguage(app, *language);
    else
        InstallLanguageAtFirstText(app);
    return RunDtuctl(args);
}
