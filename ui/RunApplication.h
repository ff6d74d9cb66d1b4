#pragma once
#include <QApplication>
#include <QThreadPool>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "AppSetup.h"
#include "CloudDefaults.h"
#include "FirstFrame.h"
#include "FontConfigLoad.h"
#include "Gbk.h"
#include "GuiWaiter.h"
#include "LazyVarEditor.h"
#include "ProjectFile.h"
#include "QtPrompter.h"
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
    // Qt splits a fill of many short spans (a frame's tall edge) across its global
    // thread pool, starting a thread for each piece up to one per core: for the
    // first frame's few small fills the threads cost more than they save. The
    // pool has its own size again once the window is up.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int poolThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    // Qt's own texts (确定 and 取消 of every box) come after the first frame,
    // which shows none of them, or before a box that shows before it.
    const Language chosen = ChooseLanguage(language);
    SetupApplication(app, chosen, QtTexts::Later);
    bool qtTextsInstalled = false;
    const auto installQtTexts = [&] {
        if (!std::exchange(qtTextsInstalled, true))
            InstallQtTexts(app, chosen);
    };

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
        RecentFiles recent(RecentFiles::UserSettingsPath());
        form.SetRecentFiles(&recent);
        form.show();
        OnFirstFrame(&form, [&, pool, poolThreads] {
            pool->setMaxThreadCount(poolThreads);
            installQtTexts();
        });
        if (const QString path = ProjectArgument(QApplication::arguments()); !path.isEmpty()) {
            installQtTexts();
            form.OpenProject(path);  // one that cannot be read is said; the project stays untitled
        }
        if (shown)
            shown(form);
        return app.exec();
    } catch (const std::exception& e) {
        installQtTexts();
        prompter.Error(QString::fromLocal8Bit(e.what()), AppTitle());
        return 1;
    }
}
