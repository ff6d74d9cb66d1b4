// Several rows at once: one field set for all of them.
#include <QTableView>
#include <QUndoStack>

#include "ManyVarsChange.h"
#include "Prompter.h"
#include "ReplaceVarsCommand.h"
#include "RowTexts.h"
#include "TFormMain.h"
#include "TFormManyVars.h"
#include "Tr.h"

// An invalid index means there is no current row, and then the view stays where it is.
void TFormMain::ShowCurrentRow()
{
    const QModelIndex current = ListView1->currentIndex();
    if (current.isValid())
        ListView1->scrollTo(current);
}

// Shows the shared-field dialog for rows and hands the outcome to editing_ as one EditMany call,
// so no row is touched while the dialog is open.
void TFormMain::ModifyManyRows(const std::vector<int>& rows)
{
    if (!FormManyVars) {
        FormManyVars = new TFormManyVars(this);
        FormManyVars->adjustSize();
        FitWindowToScreen(FormManyVars);
    }
    // One row with DataType 0 is enough to lock the decimal choice for the whole selection.
    bool allRegisters = true;
    for (int row : rows)
        allRegisters = allRegisters && project_.Record(row).DataType() != 0;
    const int n = static_cast<int>(rows.size());
    FormManyVars->Start(n, allRegisters);
    // Every row passes the editor's checks, or none changes; a refusal keeps the
    // dialog open with what was typed.
    ManyVarsResult result;
    FormManyVars->Check = [&](const ManyVarsChange& change) {
        if (change.Empty())
            return true;
        result = ApplyManyVarsChange(project_, rows, change);
        if (result.Ok())
            return true;
        // ManyVarsTypedFailure fills box when it returns a text. That text is shown as one input
        // error, and other failures are listed row by row.
        int box = -1;
        const QString typed = ManyVarsTypedFailure(change, result.Failures, box);
        if (!typed.isEmpty()) {
            prompter_.Error(typed, Tr("线性换算错误！"));
            FormManyVars->FocusLimit(box);
        } else {
            prompter_.Report(Tr("共 %1 行有误，没有修改任何变量：", static_cast<long long>(result.Failures.size())).arg(result.Failures.size()),
                             QString::fromStdString(ManyVarsFailureLines(project_, result.Failures)));
        }
        return false;
    };
    const int shown = FormManyVars->exec();
    // The lambda holds references to this call's result and rows, so it must not outlive them in
    // the reused dialog.
    FormManyVars->Check = nullptr;
    // An empty change is accepted without filling result.After, and OK then edits nothing.
    if (shown != QDialog::Accepted || !result.Ok() || result.After.empty())
        return;
    editing_.EditMany(rows, result.After);
}
