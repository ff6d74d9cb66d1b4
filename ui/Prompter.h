#pragma once
#include <QList>
#include <QString>

// How a file dialog is set up.
struct FileDialogSetup {
    QString Title;
    QString Filter;         // "Project File (*.cloud2)"
    QString DefaultSuffix;  // appended to a name typed without one
    QString Directory;      // initial folder; empty for none
    bool ConfirmOverwrite = true;
};

// One line of a list of a project's problems.
struct ProblemListLine {
    bool Error = false;
    QString Row;     // from 1, or "-" for a device parameter
    QString Name;    // the variable's 变量名称, or empty
    QString Column;  // the field
    QString Text;
};

// What the user did with a list of problems: closed it (or cancelled), chose to
// go on, or double-clicked a line to go to it.
struct ProblemListAnswer {
    enum Kind { Closed, Proceed, GoTo };
    Kind Answer = Closed;
    int Line = -1;  // with GoTo
};

// Every message box and file dialog of the windows goes through here, so tests
// can answer them instead of a person.
class Prompter {
public:
    enum class SaveChoice { Save, Discard, Cancel };
    enum class ImportChoice { Replace, Append, Cancel };

    virtual ~Prompter() = default;

    // Plain message box: the text, an OK button, no icon, the application's title.
    virtual void Message(const QString& text) = 0;
    // Error box: error icon, the text, its own caption, an OK button.
    virtual void Error(const QString& text, const QString& caption) = 0;
    // Save / Don't save / Cancel.
    virtual SaveChoice AskSave(const QString& text) = 0;
    // A yes/no question; true for yes.
    virtual bool Confirm(const QString& text) = 0;
    // Replace / Append / Cancel, for rows coming into a table that has some.
    virtual ImportChoice AskImportMode(const QString& text) = 0;
    // A refusal with its list of reasons, one a line, however long.
    virtual void Report(const QString& text, const QString& details) = 0;
    // The list of a project's problems under a headline; with a proceed text a
    // button of that text and 取消, 取消 the default, else a close button.
    virtual ProblemListAnswer ShowProblems(const QString& headline, const QList<ProblemListLine>& lines,
                                           const QString& proceed) = 0;
    // The chosen file's full path, or empty when cancelled.
    virtual QString OpenFile(const FileDialogSetup& setup) = 0;
    virtual QString SaveFile(const FileDialogSetup& setup) = 0;
};

// The application's title, the caption of plain message boxes and error reports.
QString AppTitle();
