#pragma once
#include <QApplication>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

#include "AppSetup.h"
#include "CloudDefaults.h"
#include "FontConfigLoad.h"
#include "Gbk.h"
#include "GuiWaiter.h"
#include "LazyVarEditor.h"
#include "ProjectFile.h"
#include "QtPrompter.h"
#include "Language.h"
#include "RecentFiles.h"
#include "SerialTransport.h"
#include "TFormMain.h"
#include "TFormVar.h"

// The project file named on the command line (a file manager's double-click
// passes it so): the first argument that is no option, or none.
inline QString ProjectArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return arguments[i];
    return {};
}

// The whole program: the model, the main window and both editor dialogs, until the
// window closes. shown, when given, runs once the window has been asked to show;
// the start-up benchmark measures through it the same code the program runs.
inline int RunApplication(int& argc, char** argv, const std::function<void(TFormMain&)>& shown = {})
{
    QString badLanguage;
    const std::optional<Language> language = TakeLanguageOption(argc, argv, badLanguage);
    FontConfigLoad fonts;  // while the application connects to the display
    QApplication app(argc, argv);
    if (!badLanguage.isEmpty()) {
        std::fprintf(stderr, "dtuconfig: %s\n", qPrintable(badLanguage));
        return 2;
    }
    fonts.Wait();
    SetupApplication(app, ChooseLanguage(language));

    auto project = std::make_unique<Project>();
    StartProject(*project, LoadCloudDefaults());
    QtPrompter prompter;
    SerialTransport transport;
    GuiWaiter waiter;
    try {
        TFormMain form(*project, prompter, transport, waiter, nullptr, TFormMain::CommunicationPage::OnFirstShowing);
        // The dialogs are made when first shown; declared after the window, they
        // go before it, their parent.
        auto dialog = [&](TFormVar::Mode mode) {
            return [&, mode] { return std::make_unique<TFormVar>(*project, prompter, mode, &form); };
        };
        LazyVarEditor formNew(dialog(TFormVar::Mode::New));
        LazyVarEditor formModify(dialog(TFormVar::Mode::Modify));
        form.SetEditors(formNew, formModify);
        prompter.SetParent(&form);
        RecentFiles recent(SettingsPath());
        form.SetRecentFiles(&recent);
        form.show();
        if (const QString path = ProjectArgument(QApplication::arguments()); !path.isEmpty())
            form.OpenProject(path);  // one that cannot be read is said; the project stays untitled
        if (shown)
            shown(form);
        return app.exec();
    } catch (const std::exception& e) {
        prompter.Error(QString::fromLocal8Bit(e.what()), AppTitle());
        return 1;
    }
}
