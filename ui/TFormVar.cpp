#include "TFormVar.h"
#include "Tr.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "Gbk.h"
#include "GbkLineEdit.h"
#include "Guard.h"
#include "Prompter.h"
#include "StrictInt.h"

namespace {

// Each label of group on the middle line of its box: the nearest one right of
// it on its row of the design, whatever the font's height makes of the rows.
void AlignLabelsOnBoxes(QWidget* group, std::initializer_list<QWidget*> boxes)
{
    constexpr int Row = 12;
    for (QLabel* label : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        QWidget* mate = nullptr;
        for (QWidget* box : boxes)
            if (box->x() > label->x() && std::abs(box->y() - label->y()) <= Row && (!mate || box->x() < mate->x()))
                mate = box;
        if (!mate)
            continue;
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(label->x(), mate->y(), label->width(), mate->height());
    }
}


constexpr int BoxHeight = 21;
constexpr int LabelHeight = 13;

// Item data: the code a selector item stands for, and whether the item was added
// for a loaded value that no regular item holds.
constexpr int CodeRole = Qt::UserRole;
constexpr int ExtraRole = Qt::UserRole + 1;

bool PartNameChar(char32_t c)
{
    return c < 0x80 && PartNameCharAllowed(static_cast<uint8_t>(c));
}

QComboBox* AddSelector(QWidget* parent, std::initializer_list<const char*> items, int x, int y, int width,
                       int height)
{
    auto* box = new QComboBox(parent);
    int code = 0;
    for (const char* item : items)
        box->addItem(Tr(item), code++);
    box->setGeometry(x, y, width, height);
    return box;
}

int Code(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData(CodeRole).toInt();
}

// Selects the item of code, adding one with extraText when no item holds it.
// Items added for an earlier record go first.
void SelectCode(QComboBox* box, int code, const QString& extraText)
{
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, ExtraRole).toBool())
            box->removeItem(i);
    int index = box->findData(code, CodeRole);
    if (index < 0) {
        box->addItem(extraText, code);
        index = box->count() - 1;
        box->setItemData(index, true, ExtraRole);
    }
    box->setCurrentIndex(index);
}

QString TypeExtraText(int code)
{
    switch (code) {
    case 3:
        return Tr("4X（D)  无符号32位");
    case 4:
        return Tr("4X（D)  有符号32位");
    default:
        return Tr("未定义(%1)").arg(code);
    }
}

} // namespace

TFormVar::TFormVar(const Project& project, Prompter& prompter, Mode mode, QWidget* parent)
    : QDialog(parent), project_(project), prompter_(prompter), mode_(mode)
{
    const bool modify = mode_ == Mode::Modify;
    setObjectName(modify ? QStringLiteral("TFormModify") : QStringLiteral("TFormNew"));
    setWindowTitle(modify ? Tr("修改变量") : Tr("新建变量"));
    resize(modify ? 444 : 417, modify ? 426 : 424);
    BuildControls();
    SetTabOrder();
    PutEntry(VarEntry{});
    UpdateAddrCaption();
}

void TFormVar::BuildControls()
{
    // Places and widths are fixed; heights grow only as far as the font needs.
    const int fontHeight = QFontMetrics(font()).height();
    const int labelHeight = std::max(LabelHeight, fontHeight);
    const int boxHeight = std::max(BoxHeight, fontHeight + 6);
    auto label = [labelHeight](QWidget* parent, const char* text, int x, int y) {
        auto* l = new QLabel(Tr(text), parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(x, y, l->sizeHint().width(), labelHeight);
        return l;
    };
    auto edit = [boxHeight](QWidget* parent, int maxBytes, int x, int y, int width,
                                  GbkValidator::CharTest allowed = nullptr) {
        auto* e = new GbkLineEdit(parent, maxBytes, allowed);
        e->setGeometry(x, y, width, boxHeight);
        return e;
    };
    auto selector = [boxHeight](QWidget* parent, std::initializer_list<const char*> items, int x, int y,
                                int width) { return AddSelector(parent, items, x, y, width, boxHeight); };

    const bool modify = mode_ == Mode::Modify;
    const int rightLabel = modify ? 224 : 208;
    const int rightBox = modify ? 288 : 272;

    GroupBoxType = new QGroupBox(Tr("数据类型"), this);
    GroupBoxType->setGeometry(16, 16, 161, 49);
    ComboBoxDataType = selector(GroupBoxType, {"0X（M)         位变量", "4X（D)  无符号16位", "4X（D)  有符号16位"},
                                8, 20, 145);

    GroupBoxByte = new QGroupBox(this);
    GroupBoxByte->setGeometry(16, 72, 305, 49);
    label(GroupBoxByte, "变量地址", 8, 24);
    EditAddr = edit(GroupBoxByte, NumberBoxDigits, 80, 20, 49, DigitChar);
    LabelDecimal = label(GroupBoxByte, "数据格式", 144, 24);
    ComboBoxDecimal = selector(GroupBoxByte, {"无小数", "1位小数", "2位小数", "3位小数", "4位小数"}, 216, 20, 81);

    label(this, "对接名称", modify ? 24 : 16, 128);
    EditPartName = edit(this, PartNameMaxBytes, modify ? 88 : 80, 124, 121, PartNameChar);
    label(this, "变量名称", rightLabel, 128);
    EditVarName = edit(this, VarNameMaxBytes, rightBox, 124, 121);

    label(this, "读写类型", 24, 152);
    ComboBoxWrite = selector(this, {"只读", "读写"}, 88, 148, 65);
    label(this, "存储方式", rightLabel, 152);
    ComboBoxStore = selector(this, {"不存储", "存储"}, rightBox, 148, 65);
    ComboBoxStore->setEnabled(false);

    label(this, "安全配置", 24, 176);
    ComboBoxSafe = selector(this, {"不启用", "启用"}, 88, 172, 65);
    label(this, "单位", rightLabel, 176);
    EditUnit = edit(this, UnitMaxBytes, rightBox, 172, 65);

    label(this, "线性换算", 24, 200);
    ComboBoxMagnify = selector(this, {"不启用", "启用"}, 88, 196, 65);
    label(this, "采集周期", rightLabel, 200);
    EditPeriod = edit(this, PeriodMaxBytes, rightBox, 196, 65);
    label(this, "分钟", modify ? 360 : 344, 200);

    GroupBoxmagnify = new QGroupBox(this);
    GroupBoxmagnify->setGeometry(modify ? 24 : 16, 224, 361, 97);
    label(GroupBoxmagnify, "输入最小值", 8, 20);
    EditInMin = edit(GroupBoxmagnify, ScaleMaxBytes, 88, 12, 73);
    label(GroupBoxmagnify, "输入最大值", 168, 20);
    EditInMax = edit(GroupBoxmagnify, ScaleMaxBytes, 256, 12, 73);
    label(GroupBoxmagnify, "输出最小值", 8, 44);
    EditOutMin = edit(GroupBoxmagnify, ScaleMaxBytes, 88, 44, 73);
    label(GroupBoxmagnify, "输出最大值", 168, 44);
    EditOutMax = edit(GroupBoxmagnify, ScaleMaxBytes, 256, 44, 73);
    label(GroupBoxmagnify, "输出数据类型", 8, 68);
    ComboBoxVtype2 = selector(GroupBoxmagnify, {"整数", "浮点数"}, 104, 68, 65);
    AlignLabelsOnBoxes(GroupBoxmagnify, {EditInMin, EditInMax, EditOutMin, EditOutMax, ComboBoxVtype2});

    const int buttonTop = modify ? 336 : 344;
    ButtonOk = new QPushButton(Tr("确定"), this);
    ButtonOk->setGeometry(96, buttonTop, 97, 33);
    ButtonCancel = new QPushButton(Tr("取消"), this);
    ButtonCancel->setGeometry(modify ? 232 : 224, buttonTop, 97, 33);
    // No default button: Enter must not accept the dialog.
    for (QPushButton* b : {ButtonOk, ButtonCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    const std::pair<QWidget*, const char*> names[] = {
        {GroupBoxType, "GroupBoxType"},       {ComboBoxDataType, "ComboBoxDataType"}, {GroupBoxByte, "GroupBoxByte"},
        {EditAddr, "EditAddr"},               {LabelDecimal, "LabelDecimal"},         {ComboBoxDecimal, "ComboBoxDecimal"},
        {EditPartName, "EditPartName"},       {EditVarName, "EditVarName"},           {ComboBoxWrite, "ComboBoxWrite"},
        {ComboBoxStore, "ComboBoxStore"},     {ComboBoxSafe, "ComboBoxSafe"},         {EditUnit, "EditUnit"},
        {ComboBoxMagnify, "ComboBoxMagnify"}, {EditPeriod, "EditPeriod"},             {GroupBoxmagnify, "GroupBoxmagnify"},
        {EditInMin, "EditInMin"},             {EditInMax, "EditInMax"},               {EditOutMin, "EditOutMin"},
        {EditOutMax, "EditOutMax"},           {ComboBoxVtype2, "ComboBoxVtype2"},     {ButtonOk, "ButtonOk"},
        {ButtonCancel, "ButtonCancel"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    auto bind = [this](auto* sender, auto signal, void (TFormVar::*handler)()) {
        connect(sender, signal, this, [this, handler] { RunGuarded(prompter_, [this, handler] { (this->*handler)(); }); });
    };
    // activated: changes by the user only, never those the program makes.
    bind(ComboBoxDataType, &QComboBox::activated, &TFormVar::ComboBoxDataTypeChange);
    bind(ComboBoxStore, &QComboBox::activated, &TFormVar::ComboBoxStoreChange);
    bind(ComboBoxMagnify, &QComboBox::activated, &TFormVar::ComboBoxMagnifyChange);
    bind(ButtonOk, &QPushButton::clicked, &TFormVar::ButtonOkClick);
    bind(ButtonCancel, &QPushButton::clicked, &TFormVar::ButtonCancelClick);
}

void TFormVar::SetTabOrder()
{
    QWidget* const order[] = {ComboBoxDataType, EditAddr,    ComboBoxDecimal, ComboBoxWrite,   ComboBoxSafe,
                              ComboBoxStore,    EditPeriod,  ButtonOk,        ButtonCancel,    EditUnit,
                              EditVarName,      EditPartName, ComboBoxMagnify, EditOutMin,     EditOutMax,
                              EditInMin,        EditInMax,   ComboBoxVtype2};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

std::optional<VarRecord> TFormVar::Edit(const VarRecord& record, int row)
{
    Start(record, row);
    exec();
    return result_;
}

void TFormVar::Start(const VarRecord& record, int row)
{
    record_ = record;
    row_ = row;
}

VarEntry TFormVar::TakeEntry() const
{
    VarEntry e;
    e.TypeIndex = Code(ComboBoxDataType);
    e.AddrText = EditAddr->Gbk().Bytes();
    e.DecimalIndex = Code(ComboBoxDecimal);
    e.VarNameText = EditVarName->Gbk();
    e.PartNameText = EditPartName->Gbk();
    e.WriteIndex = Code(ComboBoxWrite);
    e.SafeIndex = Code(ComboBoxSafe);
    e.StoreIndex = Code(ComboBoxStore);
    e.UnitText = EditUnit->Gbk();
    e.PeriodText = EditPeriod->Gbk();
    e.MagnifyIndex = Code(ComboBoxMagnify);
    e.InMinText = EditInMin->Gbk();
    e.InMaxText = EditInMax->Gbk();
    e.OutMinText = EditOutMin->Gbk();
    e.OutMaxText = EditOutMax->Gbk();
    e.OutTypeIndex = Code(ComboBoxVtype2);
    return e;
}

void TFormVar::PutEntry(const VarEntry& e)
{
    SelectCode(ComboBoxDataType, e.TypeIndex, TypeExtraText(e.TypeIndex));
    EditAddr->SetGbk(Gbk(e.AddrText));
    SelectCode(ComboBoxDecimal, e.DecimalIndex, Tr("%1位小数").arg(e.DecimalIndex));
    EditVarName->SetGbk(e.VarNameText);
    SelectCode(ComboBoxWrite, e.WriteIndex, Tr("读写(%1)").arg(e.WriteIndex));
    SelectCode(ComboBoxSafe, e.SafeIndex, Tr("启用(%1)").arg(e.SafeIndex));
    SelectCode(ComboBoxStore, e.StoreIndex, Tr("存储(%1)").arg(e.StoreIndex));
    EditUnit->SetGbk(e.UnitText);
    EditPeriod->SetGbk(e.PeriodText);
    SelectCode(ComboBoxMagnify, e.MagnifyIndex, Tr("启用(%1)").arg(e.MagnifyIndex));
    EditPartName->SetGbk(e.PartNameText);
    SelectCode(ComboBoxVtype2, e.OutTypeIndex, Tr("浮点数(%1)").arg(e.OutTypeIndex));
    EditInMin->SetGbk(e.InMinText);
    EditInMax->SetGbk(e.InMaxText);
    EditOutMin->SetGbk(e.OutMinText);
    EditOutMax->SetGbk(e.OutMaxText);
    ApplyViewRules();
}

void TFormVar::ApplyViewRules()
{
    const bool isRegister = Code(ComboBoxDataType) != 0;
    LabelDecimal->setVisible(isRegister);
    ComboBoxDecimal->setVisible(isRegister);
    EditPeriod->setEnabled(Code(ComboBoxStore) != 0);
    GroupBoxmagnify->setVisible(Code(ComboBoxMagnify) != 0);
}

void TFormVar::UpdateAddrCaption()
{
    const DeviceParams& p = project_.Params;
    GroupBoxByte->setTitle(Tr(AddrRangeCaption(Code(ComboBoxDataType), p.PLCVar, p.PLCBVar)));
}

void TFormVar::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFormVar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();  // neither accepts nor cancels the dialog
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFormVar::FormShow()
{
    result_.reset();
    if (mode_ == Mode::Modify)
        PutEntry(LoadVarEntry(record_));
    UpdateAddrCaption();
}

void TFormVar::ComboBoxDataTypeChange()
{
    const bool isRegister = Code(ComboBoxDataType) != 0;
    LabelDecimal->setVisible(isRegister);
    ComboBoxDecimal->setVisible(isRegister);
    if (!isRegister)
        ComboBoxDecimal->setCurrentIndex(0);
    UpdateAddrCaption();
}

void TFormVar::ComboBoxStoreChange()
{
    EditPeriod->setEnabled(Code(ComboBoxStore) != 0);
}

void TFormVar::ComboBoxMagnifyChange()
{
    GroupBoxmagnify->setVisible(Code(ComboBoxMagnify) != 0);
}

void TFormVar::ButtonOkClick()
{
    const VarEntry entry = TakeEntry();
    const DeviceParams& p = project_.Params;
    const VarCheck check = CheckVarEntry(entry, project_, p.PLCVar, p.PLCBVar, mode_ == Mode::Modify ? row_ : -1);
    switch (check.Verdict) {
    case VarVerdict::AddrNotInteger:
        // Shown by the guard, as every conversion error is; the box is then ready
        // for the number.
        EditAddr->setFocus();
        throw ConvertError(entry.AddrText);
    case VarVerdict::AddrOutOfRange:
        prompter_.Error(Tr("变量地址超过范围，请修改！"), Tr("变量地址错误！"));
        return;
    case VarVerdict::NameEmpty:
        prompter_.Error(Tr("变量名称不允许为空，请修改！"), Tr("变量名称错误！"));
        return;
    case VarVerdict::NameExists:
        prompter_.Error(Tr("变量名称已经存在，请修改！"), Tr("变量名称错误！"));
        return;
    case VarVerdict::ScaleNotNumber: {
        static const char* const names[] = {"输入最小值", "输入最大值", "输出最小值", "输出最大值"};
        GbkLineEdit* const boxes[] = {EditInMin, EditInMax, EditOutMin, EditOutMax};
        prompter_.Error(Tr(names[check.ScaleBox]) + Tr("必须是数字，请修改！"),
                        Tr("线性换算错误！"));
        boxes[check.ScaleBox]->setFocus();
        return;
    }
    case VarVerdict::EntryOk:
        break;
    }
    // Stored over the record as it came, so the bytes behind each text's end stay.
    VarRecord stored = record_;
    StoreVarEntry(entry, check.Addr, stored);
    result_ = stored;
    accept();
}

void TFormVar::ButtonCancelClick()
{
    reject();
}

void TFormVar::reject()
{
    result_.reset();
    QDialog::reject();
}
