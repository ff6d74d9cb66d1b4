#include "TrafficLogModel.h"

TrafficLogModel::TrafficLogModel(QObject* parent) : QAbstractListModel(parent)
{
    view_.DayOffsetMs = LocalDayOffsetMs();
}

void TrafficLogModel::Record(LogEntry entry)
{
    const int row = static_cast<int>(entries_.size());
    beginInsertRows({}, row, row);
    entries_.push_back(std::move(entry));
    endInsertRows();
    if (entries_.size() > Capacity + Slack) {
        const size_t drop = entries_.size() - Capacity;
        beginRemoveRows({}, 0, static_cast<int>(drop) - 1);
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
        endRemoveRows();
    }
}

void TrafficLogModel::Clear()
{
    beginResetModel();
    entries_.clear();
    endResetModel();
}

void TrafficLogModel::SetHex(bool hex)
{
    if (view_.Hex == hex)
        return;
    view_.Hex = hex;
    Rerender();
}

void TrafficLogModel::SetShowSecrets(bool shown)
{
    if (view_.ShowSecrets == shown)
        return;
    view_.ShowSecrets = shown;
    Rerender();
}

std::string TrafficLogModel::Text() const
{
    std::string text;
    for (const LogEntry& e : entries_)
        text += LogLine(e, view_) + '\n';
    return text;
}

int TrafficLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant TrafficLogModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(entries_.size()))
        return {};
    return QString::fromStdString(LogLine(entries_[static_cast<size_t>(index.row())], view_));
}

void TrafficLogModel::Rerender()
{
    if (!entries_.empty())
        emit dataChanged(index(0), index(static_cast<int>(entries_.size()) - 1), {Qt::DisplayRole});
}
