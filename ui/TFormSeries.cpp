/*
 * Lets the user create a run of variables from a base record and previews the run before it is
 * accepted. Start stores the base in request_, and Recompute adds the count and step, calls
 * BuildSeries and redraws the table, verdict and OK button from result_. A change in either spin
 * box runs Recompute again, so result_ matches what is shown when the dialog is accepted. The
 * project is held by reference and must outlive the dialog.
 */
#include "TFormSeries.h"
#include "Tr.h"

#include <QDialogButtonBox>
#include <QColor>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "Gbk.h"
#include "RowTexts.h"
#include "VarListModel.h"

namespace {

// Puts the result in one sentence: success with overlaps, plain success, too many variables, or
// the first failing row with its reason.
QString Verdict(const SeriesResult& r, const Project& project)
{
    if (r.Ok() && !r.Overlapping.empty())
        return Tr("将创建 %1 个变量；其中 %2 个与 32 位变量占用同一寄存器（已标出）", static_cast<long long>(r.Records.size()))
            .arg(r.Records.size())
            .arg(r.Overlapping.size());
    if (r.Ok())
        return Tr("将创建 %1 个变量", static_cast<long long>(r.Records.size())).arg(r.Records.size());
    // Handled before Entries.back() below, which needs a non-empty list and a failure that belongs
    // to one row.
    if (r.Fault == SeriesFault::TooMany)
        return Tr("无法创建：变量个数将超过 %1").arg(MaxVarCount);
    // The last entry is taken as the failing one. FailedRow counts from 0, so row 4 is shown as
    // the fifth variable.
    const VarEntry& e = r.Entries.back();
    const QString row = Tr("无法创建：第 %1 个变量（%2）").arg(r.FailedRow + 1).arg(FromGbk(e.VarNameText));
    switch (r.Fault) {
    case SeriesFault::AddrOutOfRange: {
        // A nonzero type uses the PLCVar start and type 0 uses PLCBVar. The range spans 128
        // addresses: a start of 100 gives 100~227.
        const long start = e.TypeIndex != 0 ? project.Params.PLCVar : project.Params.PLCBVar;
        return row + Tr("的地址 %1 超过范围 %2~%3").arg(QString::fromStdString(e.AddrText)).arg(start).arg(start + 127);
    }
    case SeriesFault::NameEmpty:
        return row + Tr("的变量名称为空");
    case SeriesFault::NameTooLong:
        return row + Tr("的变量名称超过 %1 字节").arg(VarNameMaxBytes);
    case SeriesFault::PartNameTooLong:
        return row + Tr("的对接名称 %1 超过 %2 字节").arg(FromGbk(e.PartNameText)).arg(PartNameMaxBytes);
    case SeriesFault::NameExists:
        return row + Tr("的变量名称已经存在");
    case SeriesFault::UnitTooLong:
        return row + Tr("的变量单位超过 %1 字节").arg(UnitMaxBytes);
    case SeriesFault::PeriodTooLong:
        return row + Tr("的采集周期超过 %1 字节").arg(PeriodMaxBytes);
    default:
        return row;
    }
}

} // namespace

TFormSeries::TFormSeries(const Project& project, QWidget* parent) : QDialog(parent), project_(project)
{
    setWindowTitle(Tr("批量添加变量"));
    auto* layout = new QVBoxLayout(this);
    LabelBase = new QLabel(this);
    layout->addWidget(LabelBase);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    SpinCount = new QSpinBox(this);
    SpinCount->setRange(1, MaxVarCount);
    SpinCount->setMinimumWidth(100);
    form->addRow(Tr("数量："), SpinCount);
    SpinStep = new QSpinBox(this);
    SpinStep->setRange(1, 1000);
    SpinStep->setMinimumWidth(100);
    form->addRow(Tr("地址步长："), SpinStep);
    layout->addLayout(form);

    TablePreview = new QTableWidget(0, 3, this);
    // Captions come from the main list's columns 0, 3 and 4, so the preview and the list use the
    // same headings.
    TablePreview->setHorizontalHeaderLabels({VarListModel::Caption(0), VarListModel::Caption(3), VarListModel::Caption(4)});
    TablePreview->verticalHeader()->setDefaultSectionSize(20);
    TablePreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TablePreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablePreview->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(TablePreview, 1);

    LabelVerdict = new QLabel(this);
    LabelVerdict->setWordWrap(true);
    layout->addWidget(LabelVerdict);

    auto* buttons = new QDialogButtonBox(this);
    ButtonOk = buttons->addButton(Tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Tr("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(SpinCount, &QSpinBox::valueChanged, this, &TFormSeries::Recompute);
    connect(SpinStep, &QSpinBox::valueChanged, this, &TFormSeries::Recompute);
    resize(420, 460);
}

void TFormSeries::Start(const VarRecord& base, bool includeBase)
{
    request_.Base = base;
    request_.IncludeBase = includeBase;
    const QString what = includeBase ? Tr("第一个变量：") : Tr("接在此变量之后：");
    LabelBase->setText(what + Tr("%1　%2　对接名称 %3")
                                  .arg(FromGbk(base.VarName()), FromGbk(AddrCaption(base)), FromGbk(base.PartName())));
    // Setting the maximum or the step would otherwise fire valueChanged and recompute with half
    // the new values; Recompute is called once below instead.
    const QSignalBlocker countBlock(SpinCount);
    const QSignalBlocker stepBlock(SpinStep);
    // The count is limited to the free places but never below 1, so the box keeps a valid range
    // with a full table. A count from an earlier showing survives if it still fits.
    SpinCount->setMaximum(std::max(1, MaxVarCount - project_.VarCount));
    SpinStep->setValue(DefaultSeriesStep(base));
    Recompute();
}

void TFormSeries::Recompute()
{
    request_.Count = SpinCount->value();
    request_.Step = SpinStep->value();
    result_ = BuildSeries(project_, request_);
    TablePreview->setRowCount(static_cast<int>(result_.Entries.size()));
    for (int r = 0; r < TablePreview->rowCount(); ++r) {
        const VarEntry& e = result_.Entries[static_cast<size_t>(r)];
        VarRecord shown;
        shown.SetDataType(static_cast<unsigned>(e.TypeIndex));
        // The record's address has 16 bits, so a larger one would wrap: 65536 becomes 0. The cell
        // therefore shows the plain text for addresses above 0xFFFF. std::stol throws if AddrText
        // does not start with a number.
        shown.SetAddr(static_cast<uint16_t>(std::stol(e.AddrText) & 0xFFFF));
        const QString addr = std::stol(e.AddrText) > 0xFFFF ? QString::fromStdString(e.AddrText) : FromGbk(AddrCaption(shown));
        const QString cells[] = {addr, FromGbk(e.VarNameText), FromGbk(e.PartNameText)};
        // binary_search needs Overlapping in ascending order of row.
        const bool overlapping = std::binary_search(result_.Overlapping.begin(), result_.Overlapping.end(), r);
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (!result_.Ok() && r == result_.FailedRow)
                item->setForeground(Qt::red);
            if (overlapping) {
                item->setBackground(QColor(255, 224, 160));
                item->setToolTip(Tr("与 32 位变量占用同一寄存器"));
            }
            // The table owns the item and deletes the one it replaces, so repeated recomputing
            // does not pile up cells.
            TablePreview->setItem(r, c, item);
        }
    }
    // The end of the run is brought into view, where a failing entry stands.
    if (!result_.Entries.empty())
        TablePreview->scrollToItem(TablePreview->item(TablePreview->rowCount() - 1, 0));
    LabelVerdict->setText(Verdict(result_, project_));
    // Overlaps turn the verdict red as a warning, but OK stays enabled because it depends on Ok()
    // alone.
    LabelVerdict->setStyleSheet(result_.Ok() && result_.Overlapping.empty() ? QString() : QStringLiteral("color: red;"));
    ButtonOk->setEnabled(result_.Ok());
}

void TFormSeries::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts at the count, ready to be typed over.
    SpinCount->setFocus(Qt::OtherFocusReason);
    SpinCount->selectAll();
}
