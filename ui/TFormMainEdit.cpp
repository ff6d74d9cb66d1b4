// The menu "编辑": undo, several rows at once, reorder and the filter.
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
    NEdit = menuBar()->addMenu(Tr("编辑(&E)"));
    NUndo = UndoStack->createUndoAction(this, Tr("撤销"));
    NUndo->setShortcuts(QKeySequence::Undo);
    NRedo = UndoStack->createRedoAction(this, Tr("重做"));
    NRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    NEdit->addAction(NUndo);
    NEdit->addAction(NRedo);
}

void TFormMain::BindEditHandlers()
{
    // The list's own entries, in the menu and in the list's context menu alike;
    // the context menu begins with the history's two as the menu does.
    QWidget* list = ListView1;
    list->addAction(NUndo);
    list->addAction(NRedo);
    AddSeparator(NEdit, list);
    NCut = ListAction(NEdit, list, Tr("剪切(&T)"), QKeySequence::keyBindings(QKeySequence::Cut));
    NCopy = ListAction(NEdit, list, Tr("复制(&C)"), QKeySequence::keyBindings(QKeySequence::Copy));
    NPaste = ListAction(NEdit, list, Tr("粘贴(&P)"), QKeySequence::keyBindings(QKeySequence::Paste));
    AddSeparator(NEdit, list);
    NNewVar = ListAction(NEdit, list, Tr("新建变量(&N)…"), {QKeySequence(Qt::Key_Insert)});
    NModify = ListAction(NEdit, list, Tr("编辑变量(&M)"),
                         {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    NSeries = ListAction(NEdit, list, Tr("批量添加(&B)…"), {QKeySequence(Qt::CTRL | Qt::Key_B)});
    NDelete = ListAction(NEdit, list, Tr("删除变量(&D)"), {QKeySequence(Qt::Key_Delete)});
    AddSeparator(NEdit, list);
    NMoveUp = ListAction(NEdit, list, Tr("上移(&U)"), {QKeySequence(Qt::CTRL | Qt::Key_Up)});
    NMoveDown = ListAction(NEdit, list, Tr("下移(&W)"), {QKeySequence(Qt::CTRL | Qt::Key_Down)});
    AddSeparator(NEdit, list);
    NSelectAll = ListAction(NEdit, list, Tr("全选(&L)"), QKeySequence::keyBindings(QKeySequence::SelectAll));
    ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // New variables and runs of them from anywhere on the list's page.
    for (QAction* action : {NNewVar, NSeries})
        TabSheet1->addAction(action);
    NEdit->addSeparator();
    NFilter = NEdit->addAction(Tr("筛选变量(&F)"));
    NFilter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    NLog = new QAction(Tr("通讯日志"), this);
    NLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(NLog);
    NEdit->setToolTipsVisible(true);  // why 上移 and 下移 are off

    Bind(NCut, &QAction::triggered, &TFormMain::NCutClick);
    Bind(NCopy, &QAction::triggered, &TFormMain::NCopyClick);
    Bind(NPaste, &QAction::triggered, &TFormMain::NPasteClick);
    Bind(NNewVar, &QAction::triggered, &TFormMain::ButtonNewClick);
    Bind(NFilter, &QAction::triggered, &TFormMain::NFilterClick);
    Bind(NLog, &QAction::triggered, &TFormMain::ButtonLogClick);
    BindListKeys();
    Bind(NModify, &QAction::triggered, &TFormMain::ButtonModifyClick);
    Bind(NDelete, &QAction::triggered, &TFormMain::ButtonDelClick);
    Bind(NSeries, &QAction::triggered, &TFormMain::NSeriesClick);
    Bind(NMoveUp, &QAction::triggered, &TFormMain::NMoveUpClick);
    Bind(NMoveDown, &QAction::triggered, &TFormMain::NMoveDownClick);
    connect(NSelectAll, &QAction::triggered, ListView1, &QTableView::selectAll);
    Bind(EditFilter, &QLineEdit::textChanged, &TFormMain::EditFilterChange);
    connect(ListModel, &VarListModel::RowsDropped, this, [this](const std::vector<int>& rows, int destination) {
        Guarded([&] { editing_.Drop(rows, destination); });
    });

    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateEditActions(); });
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
    for (const QModelIndex& index : ListView1->selectionModel()->selectedRows())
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
    QItemSelectionModel* model = ListView1->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!shown.empty()) {
        const QModelIndex first = ListFilter->index(shown.front(), 0);
        model->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        ListView1->scrollTo(first);
    }
}

void TFormMain::UpdateEditActions()
{
    const std::vector<int> rows = SelectedRows();
    const bool any = !rows.empty();
    // Reordering acts on the whole list: a filtered view hides the neighbours.
    const bool whole = !Filtered();
    NCut->setEnabled(any);
    NCopy->setEnabled(any);
    NModify->setEnabled(any);
    NDelete->setEnabled(any);
    NMoveUp->setEnabled(whole && editing_.CanShift(rows, true));
    NMoveDown->setEnabled(whole && editing_.CanShift(rows, false));
    ListView1->setDragEnabled(whole);
    const QString why = whole ? QString() : Tr("清空筛选后才能移动");
    for (QAction* move : {NMoveUp, NMoveDown}) {
        move->setToolTip(why.isEmpty() ? move->text().remove(QLatin1Char('&')) : why);
        move->setStatusTip(why);
    }
}

void TFormMain::UpdateFilterCount()
{
    LabelFilterCount->setText(
        Tr("显示 %1 / %2 个变量", ListModel->rowCount()).arg(ListFilter->rowCount()).arg(ListModel->rowCount()));
    UpdateEditActions();
}

bool TFormMain::Filtered() const
{
    return !EditFilter->text().trimmed().isEmpty();
}

void TFormMain::EditFilterChange()
{
    // A filter of blanks alone is none.
    ListFilter->setFilterFixedString(Filtered() ? EditFilter->text() : QString());
    UpdateFilterCount();
    // The selection stays in view: the current row, else the first selected one.
    QModelIndex shown = ListView1->currentIndex();
    if (!shown.isValid() || !ListView1->selectionModel()->isRowSelected(shown.row(), {})) {
        const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            shown = *std::min_element(selected.begin(), selected.end());
    }
    // Once the list has taken in its new rows.
    if (shown.isValid())
        QMetaObject::invokeMethod(
            ListView1, [view = ListView1, row = QPersistentModelIndex(shown)] { if (row.isValid()) view->scrollTo(row); },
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
    std::vector<SheetRow> rows;
    std::string error;
    if (!SplitDelimited(text, '\t', rows, error)) {
        prompter_.Report(refused, QString::fromStdString(error));
        return;
    }
    // The same reading and checks as the table file's import, all or nothing.
    const SheetImport import = ParseSheetRows(rows, StartsWithHeader(rows), project_, TableMode::Append);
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
