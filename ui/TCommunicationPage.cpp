/*
 * Builds the page of PLC and cloud parameters and carries their values between its boxes and a
 * ParamsEntry. The control pointers live in the window's Ui struct, and ui.EditPLCAddr being set
 * is what marks the page as built. Before Build, Gather answers from the project and Put does
 * nothing; afterwards both work on the boxes. Typed numbers stay text here: BadNumberBox and
 * FocusRefusedBox only find the box to mend once a value has been turned down.
 */
#include "TCommunicationPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include "Download.h"
#include "FormControls.h"
#include "Gbk.h"
#include "GbkLineEdit.h"
#include "Messages.h"
#include "Project.h"
#include "ScreenFit.h"
#include "StrictInt.h"
#include "TFormMain.h"
#include "Tr.h"
#include "UploadSpinBox.h"
#include "WidgetWatch.h"

namespace {

// Where the reply area and what stands under it are at the default size.
constexpr QRect ReplyArea(384, 424, 233, 57);
// These two repeat the y positions given in BuildControls. Fit measures the page with those,
// Layout then places the widgets by these, so both must change together.
constexpr int ProgressTop = 496;
constexpr int FastDownloadTop = 518;
// Right of and below the page's controls (at the default size 快速下载 ends 8
// pixels above the page's bottom edge; with a taller font, less).
constexpr int PageMargin = 8;
constexpr int PageBottomMargin = 4;

QLabel* AddLabel(QWidget* parent, const char* text, int x, int y)
{
    auto* label = new QLabel(Tr(text), parent);
    label->move(x, y);
    // No layout manages the page's labels, so each must take the size of its translated text here
    // or it could be cut off.
    label->adjustSize();
    return label;
}

// The boxes take no character that GBK cannot hold; number boxes digits only.
GbkLineEdit* AddEdit(QWidget* parent, const QString& text, int x, int y, int width, bool number = false)
{
    auto* edit = number ? new GbkLineEdit(parent, NumberBoxDigits, DigitChar) : new GbkLineEdit(parent);
    edit->setText(text);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

QComboBox* AddSelector(QWidget* parent, const QStringList& items, int selected, int x, int y, int width)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentIndex(selected);
    box->setGeometry(x, y, width, 21);
    // The user cannot change the choice; Gather still reads its index.
    box->setEnabled(false);
    return box;
}

// The array arrives as a bare pointer, so count must not exceed its length. The items are read as
// Latin-1 and not translated.
QStringList Items(const char* const* items, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromLatin1(items[i]);
    return list;
}

} // namespace

// Only references are kept, so the widgets struct and the project must outlive the page.
TCommunicationPage::TCommunicationPage(Ui::TCommunicationPage& widgets, const Project& project, QWidget* parent)
    : QWidget(parent), ui(widgets), project_(project)
{
}

// Call this while the page is not visible: Qt leaves children made on a visible parent hidden, and
// childrenRect in Fit skips hidden children, so the minimum size would come out too small.
void TCommunicationPage::Build()
{
    BuildControls();
    Fit();
    SetOrder();
    // Before Put, which ends by updating this warning: a project with station 0 then shows it from
    // the start.
    BuildStationWarning();
    Put(ShowParams(project_));
    for (GbkLineEdit* box : {ui.EditPLCAddr, ui.EditPLCVar, ui.EditPLCBVar, ui.EditAddr, ui.EditPort, ui.EditDeviceID,
                             ui.EditPsw})
        connect(box, &QLineEdit::textEdited, this, &TCommunicationPage::Edited);
    // Unlike textEdited, valueChanged also fires when code sets the value. Connected after the
    // first Put, it stays silent for that load; a later Put that changes the number does emit
    // Edited.
    connect(ui.RzSpinEdit1, &QSpinBox::valueChanged, this, &TCommunicationPage::Edited);
}

void TCommunicationPage::BuildControls()
{
    ui.GroupBoxComSet = new QGroupBox(Tr("PLC端参数设置"), this);
    // Positions inside a group box count from the box's own corner: EditPLCAddr at 416,28 stands
    // at 472,76 on the page.
    ui.GroupBoxComSet->setGeometry(56, 48, 505, 137);
    QWidget* g = ui.GroupBoxComSet;
    AddLabel(g, "波特率：", 32, 28);
    ui.ComboBoxBaud = AddSelector(g, Items(BaudItems, 5), 0, 88, 24, 129);
    AddLabel(g, "数据位：", 32, 52);
    ui.ComboBoxBits = AddSelector(g, Items(DataBitsItems, 2), 1, 88, 48, 129);
    AddLabel(g, "校验位：", 32, 80);
    ui.ComboBoxCheck = AddSelector(g, Items(ParityItems, 3), 0, 88, 76, 129);
    AddLabel(g, "停止位：", 32, 104);
    ui.ComboBoxStop = AddSelector(g, Items(StopItems, 2), 0, 88, 100, 129);
    AddLabel(g, "PLC MODBUS-RTU站号：", 272, 32);
    ui.EditPLCAddr = AddEdit(g, QString(), 416, 28, 49, true);
    AddLabel(g, "PLC寄存器起始地址(4X)：", 272, 56);
    ui.EditPLCVar = AddEdit(g, QString(), 416, 52, 49, true);
    AddLabel(g, "PLC线圈起始地址(0X)：", 272, 80);
    ui.EditPLCBVar = AddEdit(g, QString(), 416, 76, 49, true);
    AddLabel(g, "MODBUS-RTU", 272, 104);

    ui.GroupBox1 = new QGroupBox(Tr("云端参数设置"), this);
    ui.GroupBox1->setGeometry(56, 224, 561, 177);
    g = ui.GroupBox1;
    AddLabel(g, "域名：", 16, 36);
    ui.EditAddr = AddEdit(g, QString(), 136, 32, 409);
    AddLabel(g, "端口号：", 16, 60);
    ui.EditPort = AddEdit(g, QString(), 136, 56, 161);
    AddLabel(g, "设备ID：", 16, 84);
    ui.EditDeviceID = AddEdit(g, QString(), 136, 80, 409);
    AddLabel(g, "设备密钥：", 16, 108);
    ui.EditPsw = AddEdit(g, QString(), 136, 104, 409);
    ui.EditPsw->setEchoMode(QLineEdit::Password);
    AddLabel(g, "设备定时上传时间：", 16, 136);
    ui.RzSpinEdit1 = new UploadSpinBox(g);
    ui.RzSpinEdit1->setGeometry(136, 132, 57, 21);
    ui.CheckShowPsw = new QCheckBox(Tr("显示密钥"), g);
    ui.CheckShowPsw->move(464, 134);
    ui.CheckShowPsw->adjustSize();
    connect(ui.CheckShowPsw, &QCheckBox::toggled, this,
            [this](bool shown) { ui.EditPsw->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });

    QWidget* p = this;
    ui.ButtonReadVer = AddButton(p, "查询设备信息", 40, 416, 105, 25);
    ui.ButtonReadStrong = AddButton(p, "查询信号强度", 152, 416, 105, 25);
    ui.Button1 = AddButton(p, "进入配置", 40, 446, 105, 25);
    ui.ButtonDownload = AddButton(p, "下载配置", 152, 446, 105, 25);
    ui.ButtonDownload->setToolTip(ui.ButtonDownload->text());
    ui.Button2 = AddButton(p, "重启设备", 264, 446, 105, 25);
    ui.CheckFastDownload = new QCheckBox(Tr(DeviceText::FastDownload), p);
    ui.CheckFastDownload->move(152, 518);
    ui.CheckFastDownload->adjustSize();
    ui.CheckFastDownload->setToolTip(Tr("读到应答即判定，适用于应答及时的设备；设备拒绝命令时请改用普通下载"));
    ui.ButtonLog = AddButton(p, "通讯日志", 264, 416, 105, 25);
    for (auto [text, x] : {std::pair{"第一步", 72}, std::pair{"第二步", 176}, std::pair{"第三步", 296}}) {
        QLabel* step = AddLabel(p, text, x, 478);
        step->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        // Bold text is wider than what AddLabel measured, so the size is taken again.
        step->adjustSize();
    }
    ui.ProgressBar1 = new QProgressBar(p);
    ui.ProgressBar1->setGeometry(48, 496, 561, 17);
    ui.ProgressBar1->setRange(0, 100);
    ui.ProgressBar1->setValue(0);
    ui.ProgressBar1->setTextVisible(false);
    // Hidden explicitly, it stays hidden when the page is shown. childrenRect leaves it out, which
    // costs no room: it ends at 609 across and 513 down, within the reach of the reply area and
    // 快速下载.
    ui.ProgressBar1->hide();
    AddLabel(p, "设备返回信息", 384, 408);
    ui.RichEdit1 = new QTextEdit(p);
    ui.RichEdit1->setGeometry(384, 424, 233, 57);
    ui.RichEdit1->setReadOnly(true);
    ui.RichEdit1->setAcceptRichText(false);
}

ParamsEntry TCommunicationPage::Gather() const
{
    if (!ui.EditPLCAddr) {
        // What the boxes would hold: the project's values, the upload time within
        // the spin box's range.
        ParamsEntry e = ShowParams(project_);
        e.UploadValue = LimitUploadTime(static_cast<int64_t>(e.UploadValue));
        return e;
    }
    ParamsEntry e;
    e.BaudIndex = ui.ComboBoxBaud->currentIndex();
    e.DataBitsIndex = ui.ComboBoxBits->currentIndex();
    e.ParityIndex = ui.ComboBoxCheck->currentIndex();
    e.StopIndex = ui.ComboBoxStop->currentIndex();
    // The texts go out as typed, in GBK bytes; a number that does not convert is found later, when
    // the entry is committed.
    e.PLCAddrText = ui.EditPLCAddr->Gbk().Bytes();
    e.PLCVarText = ui.EditPLCVar->Gbk().Bytes();
    e.PLCBVarText = ui.EditPLCBVar->Gbk().Bytes();
    e.CloudAddrText = ui.EditAddr->Gbk().Bytes();
    e.CloudPortText = ui.EditPort->Gbk().Bytes();
    e.DeviceIDText = ui.EditDeviceID->Gbk().Bytes();
    e.DeviceKeyText = ui.EditPsw->Gbk().Bytes();
    e.UploadValue = ui.RzSpinEdit1->CurrentValue();
    return e;
}

void TCommunicationPage::Put(const ParamsEntry& e)
{
    if (!ui.EditPLCAddr)
        return;  // the page shows the project when it is made
    ui.EditPLCAddr->SetGbk(Gbk(e.PLCAddrText));
    ui.EditPLCVar->SetGbk(Gbk(e.PLCVarText));
    ui.EditPLCBVar->SetGbk(Gbk(e.PLCBVarText));
    ui.EditAddr->SetGbk(Gbk(e.CloudAddrText));
    ui.EditPort->SetGbk(Gbk(e.CloudPortText));
    ui.EditDeviceID->SetGbk(Gbk(e.DeviceIDText));
    ui.EditPsw->SetGbk(Gbk(e.DeviceKeyText));
    // The spin box pulls a value outside its range to the nearest end, which is why Gather limits
    // the time itself while there is no box.
    ui.RzSpinEdit1->setValue(static_cast<int>(e.UploadValue));
    UpdateStationWarning();
}

void TCommunicationPage::Fit()
{
    // Measured before the first Layout, which may enlarge the reply area; that extra room would
    // otherwise become part of the minimum.
    const QRect controls = childrenRect();
    // QRect's right() and bottom() name the last pixel inside, hence the + 1: the reply area ends
    // at 384 + 233 = 617, right() gives 616, and the minimum width is 625 if nothing reaches
    // further.
    setMinimumSize(controls.right() + 1 + PageMargin, controls.bottom() + 1 + PageBottomMargin);
    OnResize(this, [this] { Layout(); });
    Layout();
}

void TCommunicationPage::Layout()
{
    // Beyond the default size the reply area takes the room; the progress bar
    // and 快速下载 keep their distance from the bottom.
    const int wider = std::max(0, width() - TFormMain::PageWidth);
    // Counted from the default size, not from the last layout, so repeated calls do not add up.
    // With 40 pixels more, the progress bar goes to 536 and 快速下载 to 558; a smaller page gives 0
    // and keeps the default places.
    const int taller = std::max(0, height() - TFormMain::PageHeight);
    // The frame's right and bottom lines start on whole device pixels of the
    // window, where they are drawn whole.
    const qreal ratio = devicePixelRatioF();
    // In window coordinates, since the page's own offset in the window decides where device pixels
    // fall.
    const QPoint at = mapTo(window(), ReplyArea.topLeft());
    // Rounds the position of the last pixel, then turns it back into a length. Where rounding
    // changes nothing the wanted length returns: start 100 and wanted 233 give 332, and 332 + 1 -
    // 100 = 233.
    const auto length = [ratio](int start, int wanted) { return WholePixels(start + wanted - 1, ratio) + 1 - start; };
    ui.RichEdit1->setGeometry(ReplyArea.x(), ReplyArea.y(), length(at.x(), ReplyArea.width() + wider),
                              length(at.y(), ReplyArea.height() + taller));
    ui.ProgressBar1->move(ui.ProgressBar1->x(), ProgressTop + taller);
    ui.CheckFastDownload->move(ui.CheckFastDownload->x(), FastDownloadTop + taller);
}

void TCommunicationPage::SetOrder()
{
    // Top left to bottom right as the page stands; the selectors are off.
    QWidget* const order[] = {ui.ComboBoxBaud,    ui.ComboBoxBits,      ui.ComboBoxCheck,  ui.ComboBoxStop,
                              ui.EditPLCAddr,     ui.EditPLCVar,        ui.EditPLCBVar,    ui.EditAddr,
                              ui.EditPort,        ui.EditDeviceID,      ui.EditPsw,        ui.RzSpinEdit1,
                              ui.CheckShowPsw,    ui.ButtonReadVer,     ui.ButtonReadStrong, ui.ButtonLog,
                              ui.RichEdit1,       ui.Button1,           ui.ButtonDownload, ui.Button2,
                              ui.CheckFastDownload};
    // Each call puts a widget right after the one before it, so the chain has to be made from
    // front to back.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The reply area: read-only, yet selectable and copied from by keyboard too,
    // and Tab goes on rather than into it.
    ui.RichEdit1->setTabChangesFocus(true);
    // These flags replace the ones setReadOnly chose; with no editing flag among them the area
    // stays read-only.
    ui.RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui.RichEdit1->setFocusPolicy(Qt::StrongFocus);
    for (QPushButton* button :
         {ui.ButtonReadVer, ui.ButtonReadStrong, ui.ButtonLog, ui.Button1, ui.ButtonDownload, ui.Button2})
        EnterPressesButton(button);
    ui.ButtonLog->setToolTip(Tr("通讯日志（Ctrl+L）"));
}

// Checks the entry's texts, not what the boxes hold now, and returns the first failure in page
// order. Before Build the boxes are null, so a bad text also gives null; the window builds the
// page first.
QLineEdit* TCommunicationPage::BadNumberBox(const ParamsEntry& entry) const
{
    int32_t value = 0;
    for (auto [text, box] : {std::pair{&entry.PLCAddrText, ui.EditPLCAddr}, std::pair{&entry.PLCVarText, ui.EditPLCVar},
                             std::pair{&entry.PLCBVarText, ui.EditPLCBVar}})
        if (!TryStrToInt(*text, value))
            return box;
    return nullptr;
}

void TCommunicationPage::FocusRefusedBox(const FramingProblem& problem)
{
    // The box the refusal names, its text selected for mending.
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"域名", ui.EditAddr}, {"端口号", ui.EditPort}, {"设备ID", ui.EditDeviceID}, {"设备密钥", ui.EditPsw}};
    for (const auto& [label, box] : boxes) {
        // The labels are the untranslated names that the problem's Field carries. A field not
        // listed, or a page not yet built, leaves the focus where it is.
        if (problem.Field != label || !box)
            continue;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
}

void TCommunicationPage::BuildStationWarning()
{
    // Station 0 is MODBUS broadcast: the device takes it, and no PLC answers.
    ui.LabelStationWarning = new QLabel(Tr("站号 0 为广播地址，PLC 不会应答"), this);
    ui.LabelStationWarning->setStyleSheet(QStringLiteral("color: #b36b00;"));
    // The box is at 472 on the page, so the label starts at 384; the group box's last line is 48 +
    // 137 - 1 = 184, which puts the label at 187, in the gap above the cloud group at 224.
    const QPoint box = ui.EditPLCAddr->mapTo(this, QPoint(0, 0));
    ui.LabelStationWarning->move(box.x() - 88, ui.GroupBoxComSet->geometry().bottom() + 3);
    ui.LabelStationWarning->adjustSize();
    ui.LabelStationWarning->hide();
    // Checked when the user leaves the box or presses Enter, not at each key. Text set by code
    // does not emit this, so Put updates the warning itself.
    connect(ui.EditPLCAddr, &QLineEdit::editingFinished, this, &TCommunicationPage::UpdateStationWarning);
}

void TCommunicationPage::UpdateStationWarning()
{
    // The label is made after the station box, so once it exists the box can be read as well.
    if (!ui.LabelStationWarning)
        return;
    int32_t station = -1;
    // Conversion is tested first, so a text that is no number hides the warning; "0" shows it and
    // "1" hides it.
    ui.LabelStationWarning->setVisible(TryStrToInt(ui.EditPLCAddr->Gbk().View(), station) && station == 0);
}
