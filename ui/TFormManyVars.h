#pragma once
#include <QDialog>
#include <functional>

#include "ManyVarsChange.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class GbkLineEdit;

// 编辑变量 with several rows selected: the fields that can be set for all of
// them, each starting at "（不修改）". The result is the change; the caller
// checks it against every row.
class TFormManyVars : public QDialog {
    Q_OBJECT
public:
    explicit TFormManyVars(QWidget* parent = nullptr);

    // A fresh showing for count rows; withDecimal: every one of them has a decimal field.
    void Start(int count, bool withDecimal);
    ManyVarsChange Change() const;
    // Asked at OK: false keeps the dialog open with what was typed.
    std::function<bool(const ManyVarsChange&)> Check;
    // The scaling limit's box (ScaleBox) takes the focus, its text selected.
    void FocusLimit(int box);

    void accept() override;

    QComboBox* ComboBoxWrite = nullptr;
    QComboBox* ComboBoxSafe = nullptr;
    QComboBox* ComboBoxDecimal = nullptr;
    QCheckBox* CheckUnit = nullptr;
    GbkLineEdit* EditUnit = nullptr;
    QComboBox* ComboBoxMagnify = nullptr;
    QCheckBox* CheckInMin = nullptr;
    GbkLineEdit* EditInMin = nullptr;
    QCheckBox* CheckInMax = nullptr;
    GbkLineEdit* EditInMax = nullptr;
    QCheckBox* CheckOutMin = nullptr;
    GbkLineEdit* EditOutMin = nullptr;
    QCheckBox* CheckOutMax = nullptr;
    GbkLineEdit* EditOutMax = nullptr;
    QComboBox* ComboBoxVtype2 = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};

// The text every field starts with.
QString KeepText();
