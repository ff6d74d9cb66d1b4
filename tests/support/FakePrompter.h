#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "Prompter.h"

// Answers message boxes and file dialogs from a script and records what was asked.
class FakePrompter : public Prompter {
public:
    struct Shown {
        QString Kind;  // "message", "error", "ask", "confirm", "import", "report", "problems", "open", "save"
        QString Text;  // message text, or the dialog's title
        QString Caption;  // a report's details, a problem list's lines
    };

    std::vector<Shown> Log;
    std::deque<QString> FileAnswers;  // next dialog answers; empty string: cancelled
    std::deque<SaveChoice> SaveAnswers;
    std::deque<bool> ConfirmAnswers;  // empty: no
    std::deque<ImportChoice> ImportAnswers;  // empty: cancel
    // Empty: go on where the list offers it, so that a test about something else
    // downloads as before; else closed.
    std::deque<ProblemListAnswer> ProblemAnswers;
    QList<ProblemListLine> LastProblems;
    QString LastProceed;
    FileDialogSetup LastSetup;
    std::function<void(const QString&)> OnMessage;  // runs while the box would be open

    void Message(const QString& text) override
    {
        Log.push_back({"message", text, AppTitle()});
        if (OnMessage)
            OnMessage(text);
    }
    void Error(const QString& text, const QString& caption) override { Log.push_back({"error", text, caption}); }
    SaveChoice AskSave(const QString& text) override
    {
        Log.push_back({"ask", text, {}});
        if (SaveAnswers.empty())
            return SaveChoice::Cancel;
        SaveChoice c = SaveAnswers.front();
        SaveAnswers.pop_front();
        return c;
    }
    bool Confirm(const QString& text) override
    {
        Log.push_back({"confirm", text, {}});
        if (ConfirmAnswers.empty())
            return false;
        const bool yes = ConfirmAnswers.front();
        ConfirmAnswers.pop_front();
        return yes;
    }
    ImportChoice AskImportMode(const QString& text) override
    {
        Log.push_back({"import", text, {}});
        if (ImportAnswers.empty())
            return ImportChoice::Cancel;
        const ImportChoice c = ImportAnswers.front();
        ImportAnswers.pop_front();
        return c;
    }
    void Report(const QString& text, const QString& details) override { Log.push_back({"report", text, details}); }
    ProblemListAnswer ShowProblems(const QString& headline, const QList<ProblemListLine>& lines,
                                   const QString& proceed) override
    {
        QStringList shown;
        for (const ProblemListLine& l : lines)
            shown << QStringList{l.Row, l.Name, l.Column, l.Text}.join(QLatin1Char('\t'));
        Log.push_back({"problems", headline, shown.join(QLatin1Char('\n'))});
        LastProblems = lines;
        LastProceed = proceed;
        if (ProblemAnswers.empty())
            return {proceed.isEmpty() ? ProblemListAnswer::Closed : ProblemListAnswer::Proceed, -1};
        const ProblemListAnswer a = ProblemAnswers.front();
        ProblemAnswers.pop_front();
        return a;
    }
    QString OpenFile(const FileDialogSetup& setup) override { return Answer("open", setup); }
    QString SaveFile(const FileDialogSetup& setup) override { return Answer("save", setup); }

    QStringList Kinds() const
    {
        QStringList k;
        for (const Shown& s : Log)
            k << s.Kind;
        return k;
    }
    const Shown& Last() const { return Log.back(); }

private:
    QString Answer(const QString& kind, const FileDialogSetup& setup)
    {
        LastSetup = setup;
        Log.push_back({kind, setup.Title, {}});
        if (FileAnswers.empty())
            return {};
        QString a = FileAnswers.front();
        FileAnswers.pop_front();
        return a;
    }
};
