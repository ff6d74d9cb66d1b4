#include "VarListModel.h"

#include "Gbk.h"

const int VarListModel::Widths[ListColumnCount] = {80, 100, 60, 120, 120, 60, 60, 90, 60, 60, 90, 85, 85, 85, 85, 95};

int VarListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int VarListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ListColumnCount;
}

QString VarListModel::Text(int row, int column) const
{
    return FromGbk(rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)));
}

QVariant VarListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    return {};
}

QVariant VarListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ListColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return FromGbk(ListHeader()[static_cast<size_t>(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    return {};
}

void VarListModel::AppendRow(RowCells cells)
{
    InsertRow(static_cast<int>(rows_.size()), std::move(cells));
}

void VarListModel::InsertRow(int index, RowCells cells)
{
    beginInsertRows({}, index, index);
    rows_.insert(rows_.begin() + index, std::move(cells));
    endInsertRows();
}

void VarListModel::RemoveRow(int index)
{
    if (index < 0 || index >= static_cast<int>(rows_.size()))
        return;
    beginRemoveRows({}, index, index);
    rows_.erase(rows_.begin() + index);
    endRemoveRows();
}

void VarListModel::SetRows(std::vector<RowCells> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}
