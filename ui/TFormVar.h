#pragma once
#include <QDialog>
#include <QString>
#include <optional>

#include "VarEditor.h"
#include "VarEntry.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class GbkLineEdit;
class Prompter;

// The variable editor dialog. It reads the table for the name test and writes
// nothing: OK gives the record it was started with, the entry stored into it. New
// mode (TFormNew) keeps its values from one showing to the next; Modify mode
// (TFormModify) loads the record at each showing.
class TFormVar : public QDialog, public VarEditor {
    Q_OBJECT
public:
    enum class Mode { New, Modify };

    TFormVar(const Project& project, Prompter& prompter, Mode mode, QWidget* parent = nullptr);

    // Start, then modal; gives Result.
    std::optional<VarRecord> Edit(const VarRecord& record, int row) override;
    // The record the next showing edits and its row (-1: a new one). Every
    // showing, modal or not, starts in FormShow.
    void Start(const VarRecord& record, int row);
    // What the last showing gave: the record as OK stored it, none until then.
    const std::optional<VarRecord>& Result() const { return result_; }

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

    // Cancel, the title-bar close button: no result.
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

    const Project& project_;
    Prompter& prompter_;
    Mode mode_;
    VarRecord record_;
    int row_ = -1;
    std::optional<VarRecord> result_;
};
