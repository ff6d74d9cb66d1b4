#pragma once
#include "Prompter.h"

class QWidget;

// Prompter on QMessageBox and QFileDialog.
class QtPrompter : public Prompter {
public:
    // Beside a box's caption: the title bar's icon and buttons.
    static constexpr int CaptionRoom = 160;

    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Message(const QString& text) override;
    void Error(const QString& text, const QString& caption) override;
    SaveChoice AskSave(const QString& text) override;
    bool Confirm(const QString& text) override;
    ImportChoice AskImportMode(const QString& text) override;
    void Report(const QString& text, const QString& details) override;
    ProblemListAnswer ShowProblems(const QString& headline, const QList<ProblemListLine>& lines,
                                   const QString& proceed) override;
    QString OpenFile(const FileDialogSetup& setup) override;
    QString SaveFile(const FileDialogSetup& setup) override;

private:
    QWidget* parent_;
};
