#pragma once
#include <QDialog>

#include "Series.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "批量添加…": a run of variables from one, with a preview of every row and the
// first row that would fail; OK only when all pass.
class TFormSeries : public QDialog {
    Q_OBJECT
public:
    TFormSeries(const Project& project, QWidget* parent = nullptr);

    // A run from base: it follows base, or starts with it when includeBase.
    void Start(const VarRecord& base, bool includeBase);
    const SeriesResult& Result() const { return result_; }
    void Recompute();

    QLabel* LabelBase = nullptr;
    QSpinBox* SpinCount = nullptr;
    QSpinBox* SpinStep = nullptr;
    QTableWidget* TablePreview = nullptr;
    QLabel* LabelVerdict = nullptr;
    QPushButton* ButtonOk = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Project& project_;
    SeriesRequest request_;
    SeriesResult result_;
};
