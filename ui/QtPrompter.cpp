#include "QtPrompter.h"

#include "ProblemListDialog.h"
#include "Tr.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>

QString AppTitle()
{
    return QStringLiteral("dtuconfig");
}

namespace {

// Every box's text can be selected and copied, by mouse or keyboard; and the box
// is wide enough for its caption beside the title bar's buttons, which a window
// manager otherwise cuts to "d... g".
int ShowBox(QMessageBox& box)
{
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + QtPrompter::CaptionRoom;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box.exec();
}

} // namespace

void QtPrompter::Message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, AppTitle(), text, QMessageBox::Ok, parent_);
    ShowBox(box);
}

void QtPrompter::Error(const QString& text, const QString& caption)
{
    // Top-level, without an owner window.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    ShowBox(box);
}

Prompter::SaveChoice QtPrompter::AskSave(const QString& text)
{
    QMessageBox box(QMessageBox::Question, AppTitle(), text, QMessageBox::NoButton, parent_);
    QPushButton* save = box.addButton(Tr("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(Tr("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(Tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    ShowBox(box);
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    if (box.clickedButton() == discard)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

bool QtPrompter::Confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, AppTitle(), text, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(Tr("是"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Tr("否"), QMessageBox::NoRole);
    box.setDefaultButton(no);  // a stray Enter deletes nothing
    box.setEscapeButton(no);
    ShowBox(box);
    return box.clickedButton() == yes;
}

Prompter::ImportChoice QtPrompter::AskImportMode(const QString& text)
{
    QMessageBox box(QMessageBox::Question, AppTitle(), text, QMessageBox::NoButton, parent_);
    // One role for both keeps them in the order asked: 替换, 追加, 取消.
    QPushButton* replace = box.addButton(Tr("替换"), QMessageBox::AcceptRole);
    QPushButton* append = box.addButton(Tr("追加"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(Tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(append);  // Enter keeps the rows already there
    box.setEscapeButton(cancel);
    ShowBox(box);
    if (box.clickedButton() == replace)
        return ImportChoice::Replace;
    return box.clickedButton() == append ? ImportChoice::Append : ImportChoice::Cancel;
}

void QtPrompter::Report(const QString& text, const QString& details)
{
    // The first lines in view; all of them, scrollable, behind the details button.
    constexpr int Shown = 10;
    const QStringList lines = details.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QMessageBox box(QMessageBox::Warning, AppTitle(), text, QMessageBox::Ok, parent_);
    QStringList first = lines.mid(0, Shown);
    if (lines.size() > Shown)
        first << QStringLiteral("……");
    box.setInformativeText(first.join(QLatin1Char('\n')));
    if (lines.size() > Shown)
        box.setDetailedText(lines.join(QLatin1Char('\n')));
    ShowBox(box);
}

ProblemListAnswer QtPrompter::ShowProblems(const QString& headline, const QList<ProblemListLine>& lines,
                                           const QString& proceed)
{
    ProblemListDialog dialog(headline, lines, proceed, parent_);
    dialog.exec();
    return dialog.Answer();
}

namespace {

QString RunFileDialog(QWidget* parent, const FileDialogSetup& setup, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, setup.Title, setup.Directory, setup.Filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(setup.DefaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.ConfirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString QtPrompter::OpenFile(const FileDialogSetup& setup)
{
    return RunFileDialog(parent_, setup, QFileDialog::AcceptOpen);
}

QString QtPrompter::SaveFile(const FileDialogSetup& setup)
{
    return RunFileDialog(parent_, setup, QFileDialog::AcceptSave);
}
