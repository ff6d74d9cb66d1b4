/*
 * Holds the variable list's rows for Qt views and carries their drags and drops. Each row's GBK
 * cells sit in their own heap block, and current_ keys the current values by that block's address,
 * so a value follows its row through moves and goes when the row does. Text gives a stored cell as
 * it is, while data translates its fixed words for display. A drop is checked and passed on
 * through RowsDropped without moving anything here. Every change to the rows is announced to the
 * views, by Qt's begin and end calls or by dataChanged.
 */
#include "VarListModel.h"

#include "AddrNotation.h"

#include <QColor>
#include <QCoreApplication>
#include <QMimeData>
#include <algorithm>

#include "Gbk.h"
#include "Tr.h"

namespace {

const QString RowsMime = QStringLiteral("application/x-dtuconfig-rows");

// Only a drag from this list in this process carries rows it can move.
QString DragSource(const VarListModel* model)
{
    // Two processes can hold a model at the same address, so the process id goes in front to tell
    // them apart.
    return QString::number(QCoreApplication::applicationPid()) + QLatin1Char(':')
        + QString::number(reinterpret_cast<quintptr>(model));
}

// The fixed words of the type and flag columns, shown in the window's language;
// names, units and numbers are the user's and stay as they are, and copies and
// table files keep the Chinese.
const char* const CellWords[] = {
    "位变量", "无符号16位", "有符号16位", "无符号32位", "有符号32位",
    "线圈", "无符号16位整数", "有符号16位整数", "无符号32位整数", "有符号32位整数",
    "只读", "读写", "启用", "不启用", "存储", "不存储", "整数", "浮点数",
};

// A word is translated only when it is the cell's whole text and the column is one of 1, 6 to 10
// or 15, so a variable name that happens to equal a fixed word stays untouched.
QString Shown(const QString& text, int column)
{
    constexpr int PeriodColumn = 9;
    if (column == 1 || (column >= 6 && column <= 10) || column == 15) {
        const QByteArray utf8 = text.toUtf8();
        for (const char* word : CellWords)
            if (utf8 == word)
                return Tr(word);
        // A period has a number before its unit, so it can't match a whole word: "5分钟" loses its
        // last two characters and the remaining "5" fills the translated pattern.
        if (column == PeriodColumn && text.endsWith(QString::fromUtf8("分钟")))
            return Tr("%1分钟").arg(text.chopped(2));
    }
    return text;
}

} // namespace

const int VarListModel::Widths[ListColumnCount] = {80, 100, 60, 120, 120, 60, 60, 90, 60, 60, 90, 85, 85, 85, 85, 95};

int VarListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int VarListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ListColumnCount + (currentShown_ ? 1 : 0);
}

QString VarListModel::Text(int row, int column) const
{
    if (column == CurrentColumn) {
        // The key is the address of the row's cells, not the row number, which inserts and moves
        // would make stale. A row without a value shows as empty.
        const auto it = current_.find(rows_.at(static_cast<size_t>(row)).get());
        return it == current_.end() ? QString() : it->second.Text;
    }
    return FromGbk(rows_.at(static_cast<size_t>(row))->at(static_cast<size_t>(column)));
}

QVariant VarListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Shown(Text(index.row(), index.column()), index.column());
    if (role == Qt::ForegroundRole && index.column() == CurrentColumn) {
        const auto it = current_.find(rows_.at(static_cast<size_t>(index.row())).get());
        if (it != current_.end() && it->second.Error)
            return QColor(Qt::red);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (role == Qt::ToolTipRole && index.column() == 0)
        return AddrForms(Text(index.row(), 0));
    return {};
}

QString VarListModel::AddrForms(const QString& caption)
{
    const AddrNotation read = ReadAddrNotation(caption.toStdString());
    bool ok = false;
    const long addr = QString::fromStdString(read.Number).toLong(&ok);
    // An empty result, for a caption without a known area or a non-negative number, means that the
    // cell gets no tooltip.
    if (read.Area == AddrArea::None || !ok || addr < 0)
        return {};
    return Tr("Modicon：%1　IEC：%2")
        .arg(QString::fromStdString(ModiconAddr(read.Area, addr)), QString::fromStdString(IecAddr(read.Area, addr)));
}

QString VarListModel::Caption(int column)
{
    return Tr(ListColumnName(column).Utf8);
}

QVariant VarListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole && section == CurrentColumn)
        return Tr("当前值");
    if (role == Qt::DisplayRole)
        return Caption(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    return {};
}

Qt::ItemFlags VarListModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the space around the rows; without this flag only drops
    // directly onto a row would be accepted.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

Qt::DropActions VarListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList VarListModel::mimeTypes() const
{
    return {RowsMime};
}

QMimeData* VarListModel::mimeData(const QModelIndexList& indexes) const
{
    std::vector<int> rows;
    for (const QModelIndex& index : indexes)
        rows.push_back(index.row());
    // A selection lists an index for every selected cell, so the same row comes up once per
    // column; sorting first lets unique remove the repeats and puts the rows in table order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList parts{DragSource(this)};
    for (int row : rows)
        parts << QString::number(row);
    auto* data = new QMimeData;
    // The data is the source mark and then the row numbers, separated by spaces: rows 2 and 5
    // dragged from process 40 give "40:<address> 2 5".
    data->setData(RowsMime, parts.join(QLatin1Char(' ')).toLatin1());
    return data;
}

bool VarListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    if (action != Qt::MoveAction || !data->hasFormat(RowsMime))
        return false;
    const QStringList parts = QString::fromLatin1(data->data(RowsMime)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.front() != DragSource(this))
        return false;
    // One bad row number refuses the whole drop, as nothing is emitted until all have been read.
    std::vector<int> rows;
    for (qsizetype k = 1; k < parts.size(); ++k) {
        bool ok = false;
        const int r = parts[k].toInt(&ok);
        if (!ok || r < 0 || r >= rowCount())
            return false;
        rows.push_back(r);
    }
    // Dropped on a row: before it; between rows: at that gap; elsewhere: at the end.
    int destination = row;
    if (destination < 0)
        destination = parent.isValid() ? parent.row() : rowCount();
    emit RowsDropped(rows, std::clamp(destination, 0, rowCount()));
    return true;
}

// cells[k] goes to rows[k], the position it has once everything is in. Runs are therefore inserted
// from the lowest up: for rows 2, 3 and 7, the first two cells go in at 2 and 3, after which 7 is
// already counted with them in place.
void VarListModel::InsertRows(const std::vector<int>& rows, std::vector<RowCells> cells)
{
    size_t k = 0;
    for (const auto& [first, count] : RowRuns(rows)) {
        // A list that fell behind its table takes the rows at its end.
        const int at = std::min(first, rowCount());
        beginInsertRows({}, at, at + count - 1);
        std::vector<std::unique_ptr<RowCells>> run;
        for (int i = 0; i < count; ++i)
            run.push_back(std::make_unique<RowCells>(std::move(cells[k + static_cast<size_t>(i)])));
        rows_.insert(rows_.begin() + at, std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
        endInsertRows();
        k += static_cast<size_t>(count);
    }
}

// Gives the removed cells in the order of rows. Runs are taken from the last back, so that
// removing one doesn't shift the positions of those still to come; k walks down alongside. A run
// outside the table is skipped and leaves empty cells in its places, keeping the result as long as
// rows.
std::vector<RowCells> VarListModel::RemoveRows(const std::vector<int>& rows)
{
    std::vector<RowCells> removed(rows.size());
    const auto runs = RowRuns(rows);
    size_t k = rows.size();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const auto [first, count] = *run;
        k -= static_cast<size_t>(count);
        if (first < 0 || first + count > rowCount())
            continue;
        beginRemoveRows({}, first, first + count - 1);
        const auto from = rows_.begin() + first;
        for (int i = 0; i < count; ++i) {
            // The value must go before the block is freed: a later row could be allocated at the
            // same address and would then show it.
            current_.erase(from[i].get());
            removed[k + static_cast<size_t>(i)] = std::move(*from[i]);
        }
        rows_.erase(from, from + count);
        endRemoveRows();
    }
    return removed;
}

void VarListModel::ReplaceRow(int row, RowCells cells)
{
    if (row < 0 || row >= rowCount())
        return;
    *rows_[static_cast<size_t>(row)] = std::move(cells);
    // The block and so its key stay the same, but the value belonged to the old cells.
    current_.erase(rows_[static_cast<size_t>(row)].get());
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void VarListModel::MoveRows(const BlockMove& m)
{
    if (m.First < 0 || m.First + m.Count > rowCount() || m.Destination > rowCount())
        return;
    // Qt refuses a destination from First to First + Count, where the block would stay put, and
    // then endMoveRows must not be called.
    if (!beginMoveRows({}, m.First, m.First + m.Count - 1, {}, m.Destination))
        return;
    // Destination is a gap counted before the move. With rows a b c d e, First 1 and Count 2,
    // destination 5 gives a d e b c, and destination 0 gives b c a d e.
    const auto at = rows_.begin();
    if (m.Destination < m.First)
        std::rotate(at + m.Destination, at + m.First, at + m.First + m.Count);
    else
        std::rotate(at + m.First, at + m.First + m.Count, at + m.Destination);
    endMoveRows();
}

void VarListModel::SetRows(std::vector<RowCells> rows)
{
    beginResetModel();
    // The keys point into the rows freed next, so they can't outlive them.
    current_.clear();
    rows_.clear();
    rows_.reserve(rows.size());
    for (RowCells& cells : rows)
        rows_.push_back(std::make_unique<RowCells>(std::move(cells)));
    endResetModel();
}

void VarListModel::ShowCurrentColumn()
{
    if (currentShown_)
        return;
    beginInsertColumns({}, CurrentColumn, CurrentColumn);
    // Set between the begin and end calls, because columnCount must grow only once views have been
    // told.
    currentShown_ = true;
    endInsertColumns();
}

void VarListModel::SetCurrentValue(int row, const QString& text, bool error)
{
    if (row < 0 || row >= rowCount())
        return;
    current_[rows_[static_cast<size_t>(row)].get()] = {text, error};
    emit dataChanged(index(row, CurrentColumn), index(row, CurrentColumn));
}
