#pragma once
// The main window as the program shows it, offscreen, for the benchmarks that
// measure a command through the window.
#include <QCoreApplication>
#include <QEvent>
#include <QTableView>
#include <memory>

#include "AbsentTransport.h"
#include "Project.h"
#include "ProjectFile.h"
#include "Prompter.h"
#include "SleepWaiter.h"
#include "TFormMain.h"

// Answers the open dialog with one file; any message box means the open failed.
class BenchPrompter : public Prompter {
public:
    QString OpenPath;
    QString LastMessage;
    void Message(const QString& text) override { LastMessage = text; }
    void Error(const QString& text, const QString&) override { LastMessage = text; }
    SaveChoice AskSave(const QString&) override { return SaveChoice::Discard; }
    bool Confirm(const QString&) override { return true; }
    ImportChoice AskImportMode(const QString&) override { return ImportChoice::Cancel; }
    void Report(const QString& text, const QString&) override { LastMessage = text; }
    ProblemListAnswer ShowProblems(const QString& text, const QList<ProblemListLine>&, const QString&) override
    {
        LastMessage = text;
        return {};
    }
    QString OpenFile(const FileDialogSetup&) override { return OpenPath; }
    QString SaveFile(const FileDialogSetup&) override { return {}; }
};

// Counts the paints of a widget, to know the list was really drawn.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
    int Paints = 0;
};

// The main window as the program shows it, over its own project.
struct ShownWindow {
    ShownWindow()
    {
        MarkSaved(*project);
        form.show();
        QCoreApplication::processEvents();
    }

    // What the event loop does once a handler returns: lay the list out and paint it.
    void Settle() { QCoreApplication::processEvents(); }

    std::unique_ptr<Project> project = std::make_unique<Project>();
    BenchPrompter prompter;
    AbsentTransport transport;
    SleepWaiter waiter;
    TFormMain form{*project, prompter, transport, waiter};
    PaintCounter paints{form.ui.ListView1->viewport()};
};
