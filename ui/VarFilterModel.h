#pragma once
#include <QSortFilterProxyModel>

// The list as the filter box narrows it: any column's text, ignoring case. With
// no filter every row passes without its sixteen texts being decoded.
class VarFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit VarFilterModel(QObject* parent = nullptr) : QSortFilterProxyModel(parent)
    {
        setFilterKeyColumn(-1);
        setFilterCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return filterRegularExpression().pattern().isEmpty() || QSortFilterProxyModel::filterAcceptsRow(row, parent);
    }
};
