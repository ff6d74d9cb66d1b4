/*
 * Builds a dialog that collects one set of field values for several variables and returns it as a
 * ManyVarsChange with unset optionals for fields left alone. Start must run before a showing, as
 * it puts the reused widgets back to the unchanged state. At OK, accept passes Change() to the
 * Check callback, and a refusal leaves the dialog open with its input. The caller can then send
 * the focus to the offending limit through FocusLimit.
 */
#include "TFormManyVars.h"
#include "Tr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "GbkLineEdit.h"

QString KeepText()
{
    return Tr("（不修改）");
}

namespace {

// "（不修改）" first, then the editor's items in its order.
QComboBox* Selector(QWidget* parent, std::initializer_list<const char*> items)
{
    auto* box = new QComboBox(parent);
    box->addItem(KeepText());
    for (const char* item : items)
        box->addItem(Tr(item));
    return box;
}

// Turns a selector position into the editor's item index by taking off the leading "（不修改）" entry:
// position 2, "读写", gives 1, while position 0, no selection or a disabled box gives no value.
std::optional<int> Index(const QComboBox* box)
{
    if (!box->isEnabled() || box->currentIndex() <= 0)
        return std::nullopt;
    return box->currentIndex() - 1;
}

// The tick decides, not the content: a ticked box with an empty edit returns an empty text, which
// is a change, unlike nullopt.
std::optional<Gbk> Text(const QCheckBox* check, const GbkLineEdit* edit)
{
    if (!check->isChecked())
        return std::nullopt;
    return edit->Gbk();
}

} // namespace

TFormManyVars::TFormManyVars(QWidget* parent) : QDialog(parent)
{
    auto* form = new QFormLayout;
    ComboBoxWrite = Selector(this, {"只读", "读写"});
    form->addRow(Tr("读写类型"), ComboBoxWrite);
    ComboBoxSafe = Selector(this, {"不启用", "启用"});
    form->addRow(Tr("启用安全配置"), ComboBoxSafe);
    ComboBoxDecimal = Selector(this, {"无小数", "1位小数", "2位小数", "3位小数", "4位小数"});
    form->addRow(Tr("小数位数"), ComboBoxDecimal);
    // A text is set when its box is ticked, the empty text too.
    auto text = [this, form](const char* label, int maxBytes, QCheckBox*& check, GbkLineEdit*& edit) {
        // Both parameters are references to the dialog's pointer members, so the widgets made here
        // are what Start and Change use later.
        edit = new GbkLineEdit(this, maxBytes);
        check = new QCheckBox(Tr("修改"), this);
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(check);
        form->addRow(Tr(label), row);
        // The inner lambda copies the edit pointer, which stays valid after this helper's
        // reference parameters are gone.
        connect(check, &QCheckBox::toggled, edit, [edit](bool on) {
            edit->setEnabled(on);
            edit->setPlaceholderText(on ? QString() : KeepText());
            if (on)
                edit->setFocus();
        });
    };
    text("变量单位", 8, CheckUnit, EditUnit);
    ComboBoxMagnify = Selector(this, {"不启用", "启用"});
    form->addRow(Tr("启用线性换算"), ComboBoxMagnify);
    text("输入最小值", 11, CheckInMin, EditInMin);
    text("输入最大值", 11, CheckInMax, EditInMax);
    text("输出最小值", 11, CheckOutMin, EditOutMin);
    text("输出最大值", 11, CheckOutMax, EditOutMax);
    ComboBoxVtype2 = Selector(this, {"整数", "浮点数"});
    form->addRow(Tr("输出数据类型"), ComboBoxVtype2);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(Tr("只修改选为新值的项；“（不修改）”的项各变量保持原值。"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(Buttons);
}

void TFormManyVars::Start(int count, bool withDecimal)
{
    setWindowTitle(Tr("修改 %1 个变量", count).arg(count));
    for (QComboBox* box : {ComboBoxWrite, ComboBoxSafe, ComboBoxDecimal, ComboBoxMagnify, ComboBoxVtype2})
        box->setCurrentIndex(0);
    for (auto [check, edit] : {std::pair{CheckUnit, EditUnit}, std::pair{CheckInMin, EditInMin},
                               std::pair{CheckInMax, EditInMax}, std::pair{CheckOutMin, EditOutMin},
                               std::pair{CheckOutMax, EditOutMax}}) {
        // Unticking a box that is already clear emits no toggled signal, so the edit's disabled
        // state and placeholder are set by hand below.
        check->setChecked(false);
        edit->clear();
        edit->setEnabled(false);
        edit->setPlaceholderText(KeepText());
    }
    // A disabled selector reads as unchanged in Index, so the decimals cannot enter the change.
    ComboBoxDecimal->setEnabled(withDecimal);
    ComboBoxDecimal->setToolTip(withDecimal ? QString() : Tr("选中的变量中有位变量，位变量没有小数位数"));
    ComboBoxWrite->setFocus();
}

ManyVarsChange TFormManyVars::Change() const
{
    ManyVarsChange c;
    c.WriteIndex = Index(ComboBoxWrite);
    c.SafeIndex = Index(ComboBoxSafe);
    c.DecimalIndex = Index(ComboBoxDecimal);
    c.UnitText = Text(CheckUnit, EditUnit);
    c.MagnifyIndex = Index(ComboBoxMagnify);
    c.InMinText = Text(CheckInMin, EditInMin);
    c.InMaxText = Text(CheckInMax, EditInMax);
    c.OutMinText = Text(CheckOutMin, EditOutMin);
    c.OutMaxText = Text(CheckOutMax, EditOutMax);
    c.OutTypeIndex = Index(ComboBoxVtype2);
    return c;
}

void TFormManyVars::accept()
{
    // Without a Check callback, OK closes at once.
    if (Check && !Check(Change()))
        return;
    QDialog::accept();
}

void TFormManyVars::FocusLimit(int box)
{
    // The order fixes the box numbers: 0 input minimum, 1 input maximum, 2 output minimum, 3
    // output maximum. Other numbers, such as the caller's initial -1, are ignored.
    GbkLineEdit* const boxes[] = {EditInMin, EditInMax, EditOutMin, EditOutMax};
    if (box < 0 || box > 3)
        return;
    boxes[box]->setFocus();
    boxes[box]->selectAll();
}
