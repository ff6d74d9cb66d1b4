#pragma once
#include <QAbstractTableModel>
#include <vector>

#include "RowTexts.h"

// The rows of the variable list, each its own 16 texts (GBK, decoded when shown):
// rows built by Open and by the variable commands differ, and both kinds stand
// side by side, so the list keeps texts rather than reading the table.
class VarListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void AppendRow(RowCells cells);
    void InsertRow(int index, RowCells cells);
    void RemoveRow(int index);
    void SetRows(std::vector<RowCells> rows);
    const RowCells& Row(int index) const { return rows_.at(static_cast<size_t>(index)); }
    // Decoded text of one cell.
    QString Text(int row, int column) const;

    static const int Widths[ListColumnCount];

private:
    std::vector<RowCells> rows_;
};
