#pragma once
#include <QAbstractTableModel>
#include <memory>
#include <unordered_map>
#include <vector>

#include "RowTexts.h"
#include "TableOps.h"

// The rows of the variable list, each its own 16 texts (GBK, decoded when shown):
// rows built by Open and by the variable commands differ, and both kinds stand
// side by side, so the list keeps texts rather than reading the table.
// Each change is announced with row signals, so selection and scrolling survive;
// only SetRows resets.
class VarListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows dragged inside the list: the model moves nothing itself, it asks for
    // the move through RowsDropped so that it can be undone.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // rows rising; cells[k] ends up at rows[k].
    void InsertRows(const std::vector<int>& rows, std::vector<RowCells> cells);
    // Gives the removed rows' cells in row order.
    std::vector<RowCells> RemoveRows(const std::vector<int>& rows);
    void ReplaceRow(int row, RowCells cells);
    void MoveRows(const BlockMove& move);
    void SetRows(std::vector<RowCells> rows);

    // The 变量地址 column's tooltip: the address in the Modicon and IEC notations.
    static QString AddrForms(const QString& caption);
    const RowCells& Row(int index) const { return *rows_.at(static_cast<size_t>(index)); }
    // Decoded text of one cell.
    QString Text(int row, int column) const;

    static const int Widths[ListColumnCount];
    // A column's caption in the window's language; files keep ListHeader's.
    static QString Caption(int column);

    // The column 当前值 after the 16, shown from the first reading from the PLC on:
    // what was read, never saved; an edit of the row clears it.
    static constexpr int CurrentColumn = ListColumnCount;
    void ShowCurrentColumn();
    void SetCurrentValue(int row, const QString& text, bool error);

signals:
    // Rows dropped to stand before destination (0 to the row count).
    void RowsDropped(const std::vector<int>& rows, int destination);

private:
    // Held apart, so that a change in the middle moves pointers, not 16 texts a row.
    std::vector<std::unique_ptr<RowCells>> rows_;
    // By row, so that a value moves with its row and goes with it.
    struct Current {
        QString Text;
        bool Error = false;
    };
    std::unordered_map<const RowCells*, Current> current_;
    bool currentShown_ = false;
};
