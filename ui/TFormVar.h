#pragma once
#include <QDialog>
#include <QString>

#include "VarEditor.h"
#include "VarEntry.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class GbkLineEdit;
class Prompter;

// The variable editor dialog. New mode (TFormNew) fills the free slot
// VarTable[VarCount] and keeps its values from one showing to the next; Modify
// mode (TFormModify) loads and rewrites VarTable[SelectedIndex] at each showing.
class TFormVar : public QDialog, public VarEditor {
    Q_OBJECT
public:
    enum class Mode { New, Modify };

    TFormVar(Project& project, Prompter& prompter, Mode mode, QWidget* parent = nullptr);

    // Modal; every showing, modal or not, starts in FormShow.
    void ShowModal() override;

    // The control values as the logic reads them, and putting values into the
    // controls; no change handler runs for what the program puts there.
    VarEntry TakeEntry() const;
    void PutEntry(const VarEntry& entry);

    void FormShow();
    void ComboBoxDataTypeChange();
    void ComboBoxStoreChange();
    void ComboBoxMagnifyChange();
    void ButtonOkClick();
    void ButtonCancelClick();

    // Cancel, the title-bar close button: nothing written, DialogAccepted 0.
    void reject() override;

    QGroupBox* GroupBoxType = nullptr;
    QComboBox* ComboBoxDataType = nullptr;
    QGroupBox* GroupBoxByte = nullptr;
    GbkLineEdit* EditAddr = nullptr;
    QLabel* LabelDecimal = nullptr;
    QComboBox* ComboBoxDecimal = nullptr;
    GbkLineEdit* EditPartName = nullptr;
    GbkLineEdit* EditVarName = nullptr;
    QComboBox* ComboBoxWrite = nullptr;
    QComboBox* ComboBoxStore = nullptr;
    QComboBox* ComboBoxSafe = nullptr;
    GbkLineEdit* EditUnit = nullptr;
    QComboBox* ComboBoxMagnify = nullptr;
    GbkLineEdit* EditPeriod = nullptr;
    QGroupBox* GroupBoxmagnify = nullptr;
    GbkLineEdit* EditInMin = nullptr;
    GbkLineEdit* EditInMax = nullptr;
    GbkLineEdit* EditOutMin = nullptr;
    GbkLineEdit* EditOutMax = nullptr;
    QComboBox* ComboBoxVtype2 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void SetTabOrder();
    void ApplyViewRules();
    void UpdateAddrCaption();
    VarRecord& Target();

    Project& project_;
    Prompter& prompter_;
    Mode mode_;
};
