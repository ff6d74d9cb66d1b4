// The menu "编辑": undo, several rows at once, reorder and the filter; the
// list's and the filter box's keys.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QUndoStack>

#include "Gbk.h"
#include "Prompter.h"
#include "RowProblemWords.h"
#include "SheetRows.h"
#include "TFormSeries.h"
#include "VarEditor.h"
#include "TFormMain.h"
#include "VarListModel.h"
#include "Tr.h"
#include "ManyVarsChange.h"
#include "TFormManyVars.h"
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include "WidgetWatch.h"

namespace {

// A key of the list alone, so that the boxes of the window keep their own.
QAction* ListAction(QMenu* menu, QWidget* list, const QString& text, const QList<QKeySequence>& keys)
{
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    list->addAction(action);
    return action;
}

void AddSeparator(QMenu* menu, QWidget* list)
{
    menu->addSeparator();
    auto* line = new QAction(list);
    line->setSeparator(true);
    list->addAction(line);
}

} // namespace

void TFormMain::BuildEditMenu()
{
    ui.NEdit = menuBar()->addMenu(Tr("编辑(&E)"));
    ui.NUndo = UndoStack->createUndoAction(this, Tr("撤销"));
    ui.NUndo->setShortcuts(QKeySequence::Undo);
    ui.NRedo = UndoStack->createRedoAction(this, Tr("重做"));
    ui.NRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ui.NEdit->addAction(ui.NUndo);
    ui.NEdit->addAction(ui.NRedo);
}

void TFormMain::BindEditHandlers()
{
    // The list's own entries, in the menu and in the list's context menu alike;
    // the context menu begins with the history's two as the menu does.
    QWidget* list = ui.ListView1;
    list->addAction(ui.NUndo);
    list->addAction(ui.NRedo);
    AddSeparator(ui.NEdit, list);
    ui.NCut = ListAction(ui.NEdit, list, Tr("剪切(&T)"), QKeySequence::keyBindings(QKeySequence::Cut));
    ui.NCopy = ListAction(ui.NEdit, list, Tr("复制(&C)"), QKeySequence::keyBindings(QKeySequence::Copy));
    ui.NPaste = ListAction(ui.NEdit, list, Tr("粘贴(&P)"), QKeySequence::keyBindings(QKeySequence::Paste));
    AddSeparator(ui.NEdit, list);
    ui.NNewVar = ListAction(ui.NEdit, list, Tr("新建变量(&N)…"), {QKeySequence(Qt::Key_Insert)});
    ui.NModify = ListAction(ui.NEdit, list, Tr("编辑变量(&M)"),
                         {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    ui.NSeries = ListAction(ui.NEdit, list, Tr("批量添加(&B)…"), {QKeySequence(Qt::CTRL | Qt::Key_B)});
    ui.NDelete = ListAction(ui.NEdit, list, Tr("删除变量(&D)"), {QKeySequence(Qt::Key_Delete)});
    AddSeparator(ui.NEdit, list);
    ui.NMoveUp = ListAction(ui.NEdit, list, Tr("上移(&U)"), {QKeySequence(Qt::CTRL | Qt::Key_Up)});
    ui.NMoveDown = ListAction(ui.NEdit, list, Tr("下移(&W)"), {QKeySequence(Qt::CTRL | Qt::Key_Down)});
    AddSeparator(ui.NEdit, list);
    ui.NSelectAll = ListAction(ui.NEdit, list, Tr("全选(&L)"), QKeySequence::keyBindings(QKeySequence::SelectAll));
    ui.ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // New variables and runs of them from anywhere on the list's page.
    for (QAction* action : {ui.NNewVar, ui.NSeries})
        ui.TabSheet1->addAction(action);
    ui.NEdit->addSeparator();
    ui.NFilter = ui.NEdit->addAction(Tr("筛选变量(&F)"));
    ui.NFilter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    ui.NLog = new QAction(Tr("通讯日志"), this);
    ui.NLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(ui.NLog);
    ui.NEdit->setToolTipsVisible(true);  // why 上移 and 下移 are off

    Bind(ui.NCut, &QAction::triggered, &TFormMain::NCutClick);
    Bind(ui.NCopy, &QAction::triggered, &TFormMain::NCopyClick);
    Bind(ui.NPaste, &QAction::triggered, &TFormMain::NPasteClick);
    Bind(ui.NNewVar, &QAction::triggered, &TFormMain::ButtonNewClick);
    Bind(ui.NFilter, &QAction::triggered, &TFormMain::NFilterClick);
    Bind(ui.NLog, &QAction::triggered, &TFormMain::ButtonLogClick);
    BindListKeys();
    Bind(ui.NModify, &QAction::triggered, &TFormMain::ButtonModifyClick);
    Bind(ui.NDelete, &QAction::triggered, &TFormMain::ButtonDelClick);
    Bind(ui.NSeries, &QAction::triggered, &TFormMain::NSeriesClick);
    Bind(ui.NMoveUp, &QAction::triggered, &TFormMain::NMoveUpClick);
    Bind(ui.NMoveDown, &QAction::triggered, &TFormMain::NMoveDownClick);
    connect(ui.NSelectAll, &QAction::triggered, ui.ListView1, &QTableView::selectAll);
    Bind(ui.EditFilter, &QLineEdit::textChanged, &TFormMain::EditFilterChange);
    connect(ListModel, &VarListModel::RowsDropped, this, [this](const std::vector<int>& rows, int destination) {
        Guarded([&] { editing_.Drop(rows, destination); });
    });

    connect(ui.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateEditActions(); });
    // The filter announces a removal before the list has made it, and nothing for
    // rows it hides: the total follows the list itself, the shown rows the filter.
    QAbstractItemModel* const counted[] = {ListFilter, ListModel};
    for (QAbstractItemModel* model : counted) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, [this] { UpdateFilterCount(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { UpdateFilterCount(); });
    }
    connect(ListFilter, &QAbstractItemModel::layoutChanged, this, [this] { UpdateEditActions(); });
    UpdateFilterCount();
}

std::vector<int> TFormMain::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : ui.ListView1->selectionModel()->selectedRows())
        rows.push_back(ListFilter->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFormMain::SelectRows(const std::vector<int>& rows)
{
    // The rows as the list shows them, one selection range for each run.
    std::vector<int> shown;
    for (int row : rows) {
        const QModelIndex index = ListFilter->mapFromSource(ListModel->index(row, 0));
        if (index.isValid())  // not hidden by the filter, and a row the list holds
            shown.push_back(index.row());
    }
    std::sort(shown.begin(), shown.end());
    QItemSelection selection;
    for (const auto& [first, count] : RowRuns(shown))
        selection.select(ListFilter->index(first, 0), ListFilter->index(first + count - 1, ListColumnCount - 1));
    QItemSelectionModel* model = ui.ListView1->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!shown.empty()) {
        const QModelIndex first = ListFilter->index(shown.front(), 0);
        model->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        ui.ListView1->scrollTo(first);
    }
}

void TFormMain::UpdateEditActions()
{
    const std::vector<int> rows = SelectedRows();
    const bool any = !rows.empty();
    // Reordering acts on the whole list: a filtered view hides the neighbours.
    const bool whole = !Filtered();
    ui.NCut->setEnabled(any);
    ui.NCopy->setEnabled(any);
    ui.NModify->setEnabled(any);
    ui.NDelete->setEnabled(any);
    ui.NMoveUp->setEnabled(whole && editing_.CanShift(rows, true));
    ui.NMoveDown->setEnabled(whole && editing_.CanShift(rows, false));
    ui.ListView1->setDragEnabled(whole);
    const QString why = whole ? QString() : Tr("清空筛选后才能移动");
    for (QAction* move : {ui.NMoveUp, ui.NMoveDown}) {
        move->setToolTip(why.isEmpty() ? move->text().remove(QLatin1Char('&')) : why);
        move->setStatusTip(why);
    }
}

void TFormMain::UpdateFilterCount()
{
    ui.LabelFilterCount->setText(
        Tr("显示 %1 / %2 个变量", ListModel->rowCount()).arg(ListFilter->rowCount()).arg(ListModel->rowCount()));
    UpdateEditActions();
}

bool TFormMain::Filtered() const
{
    return !ui.EditFilter->text().trimmed().isEmpty();
}

void TFormMain::EditFilterChange()
{
    // A filter of blanks alone is none.
    ListFilter->setFilterFixedString(Filtered() ? ui.EditFilter->text() : QString());
    UpdateFilterCount();
    // The selection stays in view: the current row, else the first selected one.
    QModelIndex shown = ui.ListView1->currentIndex();
    if (!shown.isValid() || !ui.ListView1->selectionModel()->isRowSelected(shown.row(), {})) {
        const QModelIndexList selected = ui.ListView1->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            shown = *std::min_element(selected.begin(), selected.end());
    }
    // Once the list has taken in its new rows.
    if (shown.isValid())
        QMetaObject::invokeMethod(
            ui.ListView1, [view = ui.ListView1, row = QPersistentModelIndex(shown)] { if (row.isValid()) view->scrollTo(row); },
            Qt::QueuedConnection);
}

void TFormMain::MoveSelection(bool up)
{
    if (!Filtered())
        editing_.Shift(SelectedRows(), up);
}

void TFormMain::NMoveUpClick()
{
    MoveSelection(true);
}

void TFormMain::NMoveDownClick()
{
    MoveSelection(false);
}

void TFormMain::NCopyClick()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // The table file's columns with their header, tab-separated: a spreadsheet
    // takes them as cells, and any other program as plain text.
    const std::vector<VarRecord> records = editing_.RecordsAt(rows);
    const std::string text = TableRowsText(records.data(), static_cast<int>(records.size()), true);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TFormMain::NCutClick()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    NCopyClick();
    editing_.Cut(rows);
}

void TFormMain::NPasteClick()
{
    const QString refused = Tr("粘贴失败，没有变量被粘贴：");
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    const Result<std::vector<SheetRow>> rows = SplitDelimited(text, '\t');
    if (!rows) {
        prompter_.Report(refused, Tr(rows.Error()));
        return;
    }
    // The same reading and checks as the table file's import, all or nothing.
    const SheetImport import = ParseSheetRows(*rows, StartsWithHeader(*rows), project_, TableMode::Append);
    if (!import.Ok()) {
        prompter_.Report(RowProblemHeadline(refused, import), RowProblemDetails(import));
        return;
    }
    const int at = editing_.PlaceAfter(SelectedRow());
    editing_.Insert(at, import.Records, Tr("粘贴 %1 个变量", static_cast<long long>(import.Records.size())).arg(import.Records.size()));
    SayHiddenByFilter(at, static_cast<int>(import.Records.size()));
}

void TFormMain::NSeriesClick()
{
    if (!RoomOrSay())
        return;
    // From the current variable, or else from a first one typed into the editor.
    const int row = SelectedRow();
    VarRecord base;
    if (row >= 0) {
        base = editing_.RecordAt(row);
    } else {
        const std::optional<VarRecord> first = NewVariable();
        if (!first)
            return;
        base = *first;
    }
    if (!formSeries_) {
        formSeries_ = new TFormSeries(project_, this);
        FitWindowToScreen(formSeries_);
    }
    formSeries_->Start(base, row < 0);
    for (;;) {
        if (formSeries_->exec() != QDialog::Accepted || !formSeries_->Result().Ok())
            return;
        const size_t overlapping = formSeries_->Result().Overlapping.size();
        if (overlapping == 0
            || prompter_.Confirm(Tr("%1 个新变量与 32 位变量占用同一寄存器，仍然添加吗？", static_cast<long long>(overlapping))
                                     .arg(overlapping)))
            break;
    }
    const std::vector<VarRecord>& records = formSeries_->Result().Records;
    const int at = editing_.PlaceAfter(row);
    editing_.Insert(at, records, Tr("批量添加 %1 个变量", static_cast<long long>(records.size())).arg(records.size()));
    SayHiddenByFilter(at, static_cast<int>(records.size()));
}

void TFormMain::ShowCurrentRow()
{
    const QModelIndex current = ui.ListView1->currentIndex();
    if (current.isValid())
        ui.ListView1->scrollTo(current);
}

void TFormMain::ModifyManyRows(const std::vector<int>& rows)
{
    if (!FormManyVars) {
        FormManyVars = new TFormManyVars(this);
        FormManyVars->adjustSize();
        FitWindowToScreen(FormManyVars);
    }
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
    FormManyVars->Check = nullptr;
    if (shown != QDialog::Accepted || !result.Ok() || result.After.empty())
        return;
    editing_.EditMany(rows, result.After);
}

void TFormMain::NFilterClick()
{
    if (ui.PageControl1->currentIndex() != 0)
        ui.PageControl1->setCurrentIndex(0);
    ui.EditFilter->setFocus(Qt::ShortcutFocusReason);
    ui.EditFilter->selectAll();
}

void TFormMain::BindListKeys()
{
    // The variable table files, beside the other entries' keys of 文件.
    ui.NImportTable->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ui.NExportTable->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));

    // Ctrl+Home and Ctrl+End move the current row without selecting it, as Ctrl
    // does in a list of several selected rows; here they select it, as the arrow
    // keys do. With Shift they extend the selection as the list's own keys do.
    OnKey(ui.ListView1, [this](QKeyEvent* key) {
        if (key->modifiers() != Qt::ControlModifier || (key->key() != Qt::Key_Home && key->key() != Qt::Key_End))
            return false;
        const int rows = ListFilter->rowCount();
        if (rows == 0)
            return true;
        const QModelIndex target = ListFilter->index(key->key() == Qt::Key_Home ? 0 : rows - 1, 0);
        // Through the view, so that a following Shift+arrow extends from here.
        ui.ListView1->setCurrentIndex(target);
        ui.ListView1->selectionModel()->select(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ui.ListView1->scrollTo(target);
        return true;
    });
    // Esc empties the filter; Down goes on into the list.
    OnKey(ui.EditFilter, [this](QKeyEvent* key) {
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Escape && !ui.EditFilter->text().isEmpty()) {
            ui.EditFilter->clear();
            return true;
        }
        if (key->key() != Qt::Key_Down)
            return false;
        ui.ListView1->setFocus(Qt::TabFocusReason);
        if (!ui.ListView1->currentIndex().isValid() && ListFilter->rowCount() > 0)
            ui.ListView1->selectionModel()->setCurrentIndex(ListFilter->index(0, 0), QItemSelectionModel::ClearAndSelect
                                                                                   | QItemSelectionModel::Rows);
        return true;
    });
    for (QPushButton* button : {ui.ButtonNew, ui.ButtonModify, ui.ButtonDel, ui.ButtonOpen})
        EnterPressesButton(button);
}

void TFormMain::SayHiddenByFilter(int at, int count)
{
    int hidden = 0;
    for (int row = at; row < at + count; ++row)
        if (!ListFilter->mapFromSource(ListModel->index(row, 0)).isValid())
            ++hidden;
    if (hidden > 0)
        prompter_.Message(Tr("已添加 %1 个变量，其中 %2 个被筛选隐藏", count).arg(count).arg(hidden));
}
