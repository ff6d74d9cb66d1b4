// The serial port selector and the device commands.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

#include "Download.h"
#include "Exchange.h"
#include "Gbk.h"
#include "KeyMask.h"
#include "Messages.h"
#include "PortComboBox.h"
#include "PortParams.h"
#include "Prompter.h"
#include "SignalStrength.h"
#include "TFormMain.h"
#include "TFormLog.h"
#include "DownloadPace.h"
#include "ScreenFit.h"
#include "Transport.h"
#include "Tr.h"

// Both rebuilds: a fresh port list, the remembered index selected again when the
// list still has it. The selector's own changes here are no user change.
void TFormMain::RebuildPortList(bool friendlyNames)
{
    const auto remembered = static_cast<uint8_t>(ComboBoxDownCom->currentIndex());  // none, -1, becomes 255
    const std::vector<PortItem> ports = transport_.EnumeratePorts();
    const QSignalBlocker block(ComboBoxDownCom);
    ComboBoxDownCom->clear();
    ComboBoxDownCom->clearEditText();
    if (friendlyNames && project_.PortNames.size() < ports.size())
        project_.PortNames.resize(ports.size());
    for (size_t i = 0; i < ports.size(); ++i) {
        ComboBoxDownCom->addItem(QString::fromStdString(friendlyNames ? ports[i].FriendlyName : ports[i].Name));
        if (friendlyNames)
            project_.PortNames[i] = ports[i].Name;
    }
    ComboBoxDownCom->setCurrentIndex(ComboBoxDownCom->count() > remembered ? remembered : -1);
}

void TFormMain::ComboBoxDownComDropDown()
{
    RebuildPortList(false);
}

void TFormMain::ComboBoxDownComChange()
{
    RebuildPortList(true);
}

void TFormMain::ButtonOpenClick()
{
    Commit();  // for UartCode; a refused address is shown and the click goes on
    if (transport_.Active()) {
        openPort_.clear();
        transport_.Close();
        return;
    }
    // A selected item opens through its slot; a typed text names the port itself.
    const int index = ComboBoxDownCom->currentIndex();
    const QString text = ComboBoxDownCom->currentText();
    std::string name;
    if (index >= 0 && text == ComboBoxDownCom->itemText(index) && static_cast<size_t>(index) < project_.PortNames.size())
        name = project_.PortNames[static_cast<size_t>(index)];
    else
        name = text.trimmed().toStdString();
    if (name.empty()) {
        prompter_.Message(Tr(DeviceText::NoPortSelected));
        return;
    }
    transport_.SetPortParams(PortParamsOf(name));
    std::string error;
    if (!transport_.Open(error)) {
        prompter_.Message(QString::fromStdString(error));
        return;
    }
    openPort_ = name;
}

std::string TFormMain::PortParamsOf(const std::string& name) const
{
    // The selectors' texts, also while the page is not made yet.
    const ParamsEntry uart = GatherParams();
    return PortParamsText(name, BaudItems[uart.BaudIndex], ParityLetter(project_.Params.UartCode),
                          DataBitsItems[uart.DataBitsIndex], StopItems[uart.StopIndex]);
}

void TFormMain::Timer1Timer()
{
    const bool active = transport_.Active();
    ButtonOpen->setText(active ? Tr("关闭串口") : Tr("打开串口"));
    // A port that closed itself (cable pulled, adapter gone) is told once; not in
    // the middle of a device command, which ends first.
    if (openPort_.empty() || active || busy_ || holdPortNotice_)
        return;
    const QString name = QString::fromStdString(openPort_);
    openPort_.clear();
    prompter_.Message(Tr("串口已断开：") + name);
}

bool TFormMain::PortOpenOrSay()
{
    if (transport_.Active())
        return true;
    if (ReadingPlc()) {  // the port is lent to the Modbus master meanwhile
        prompter_.Message(Tr("正在读取PLC，请先停止读取！"));
        return false;
    }
    prompter_.Message(Tr(DeviceText::PortClosed));
    return false;
}

bool TFormMain::RunDeviceCommand(const std::function<void()>& command)
{
    busy_ = true;
    if (FormLog)
        FormLog->SetBusy(true);
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        TFormMain* form;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            qApp->removeEventFilter(form);
            form->busy_ = false;
            if (form->FormLog)
                form->FormLog->SetBusy(false);
        }
    } restore{this};
    command();
    if (!closeRequested_)
        return true;
    // The window was closed while the command ran: close it now that it is over.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return false;
}

void TFormMain::Button1Click()
{
    if (!PortOpenOrSay())
        return;
    bool accepted = false;
    if (!RunDeviceCommand([&] {
            accepted = ExchangeCommand(transport_, waiter_, DeviceText::EnterCommand, DeviceText::EnterAcceptance,
                                       std::nullopt);
        }))
        return;
    prompter_.Message(Tr(accepted ? DeviceText::EnterOk : DeviceText::EnterFailed));
}

std::optional<std::string> TFormMain::Query(const char* command, bool responsive)
{
    if (!PortOpenOrSay())
        return std::nullopt;
    std::string reply;
    if (!RunDeviceCommand([&] {
            reply = QueryDevice(transport_, waiter_, command,
                                responsive ? QueryWait::Responsive500 : QueryWait::Blocking1000);
        }))
        return std::nullopt;
    RichEdit1->setPlainText(FromGbk(Gbk(reply)));
    return reply;
}

void TFormMain::ButtonReadVerClick()
{
    Query(DeviceText::InfoCommand, false);
}

void TFormMain::ButtonReadStrongClick()
{
    const std::optional<std::string> reply = Query(DeviceText::SignalCommand, false);
    if (!reply)
        return;
    const QString line = QString::fromStdString(SignalStrengthLine(*reply));
    if (line.isEmpty())
        return;
    // On a line of its own, right under the reply.
    const QString shown = RichEdit1->toPlainText();
    RichEdit1->moveCursor(QTextCursor::End);
    RichEdit1->insertPlainText(shown.isEmpty() || shown.endsWith(QLatin1Char('\n')) ? line : QLatin1Char('\n') + line);
}

void TFormMain::Button2Click()
{
    // After a download that stopped or failed the device holds part of a
    // configuration: a restart then is asked for, not done on a stray key.
    if (downloadIncomplete_ && !prompter_.Confirm(Tr("确定重启设备？")))
        return;
    Query(DeviceText::RebootCommand, true);
}

void TFormMain::ButtonDownloadClick()
{
    if (downloading_) {
        // The command in flight is the last; the button waits for it.
        stopRequested_ = true;
        ButtonDownload->setEnabled(false);
        return;
    }
    if (!Commit())
        return;
    if (const std::optional<FramingProblem> problem = CheckCommandTexts(project_)) {
        prompter_.Message(QString::fromStdString(FramingProblemText(project_, *problem)));
        FocusRefusedBox(*problem);
        return;
    }
    if (!PortOpenOrSay())
        return;
    const std::vector<std::string> commands = BuildDownloadCommands(project_);
    ProgressBar1->setValue(0);
    DownloadPace pace(*ProgressBar1, static_cast<int>(commands.size()));
    ProgressBar1->show();
    DownloadOptions options;
    options.Fast = CheckFastDownload->isChecked();
    options.StopRequested = [this] { return stopRequested_; };
    DownloadOutcome outcome;
    downloading_ = true;
    stopRequested_ = false;
    ButtonDownload->setText(Tr(DeviceText::StopDownload));
    const bool stayed = RunDeviceCommand([&] {
        outcome = DownloadConfiguration(transport_, waiter_, commands,
                                        [&pace](int percent) { pace.Step(percent); }, options);
    });
    downloading_ = false;
    ButtonDownload->setText(Tr("下载配置"));
    ButtonDownload->setEnabled(true);
    if (!stayed)
        return;
    downloadIncomplete_ = !outcome.Accepted;
    // The stop disabled the button and its focus went on to 重启设备, which a
    // key would then press: the focus comes back before the box, which gives it
    // back to what had it.
    ButtonDownload->setFocus();
    ShowDownloadOutcome(outcome, commands);
    ButtonDownload->setFocus();
    ProgressBar1->hide();
}

void TFormMain::ShowDownloadOutcome(const DownloadOutcome& outcome, const std::vector<std::string>& commands)
{
    if (outcome.Accepted) {
        prompter_.Message(Tr(DeviceText::DownloadOk));
        return;
    }
    if (outcome.Stopped) {
        prompter_.Message(Tr(DeviceText::DownloadStopped) + '\n'
                          + QString::fromStdString(DownloadStoppedDetail(outcome, commands.size())));
        return;
    }
    // An echoing device sends the key back: it is shown masked, as the key box does.
    RichEdit1->setPlainText(FromGbk(Gbk(MaskKey(outcome.LastReply))));
    // A port gone by now is why the device stopped answering. The failure box is
    // the one notice of it, also when the port's error comes while the box is
    // open: the timer, which ticks under the box, holds its own notice meanwhile.
    DownloadOutcome shown = outcome;
    if (shown.Cause == ExchangeCause::NoAnswer && !transport_.Active())
        shown.Cause = ExchangeCause::PortClosed;
    holdPortNotice_ = true;
    prompter_.Message(Tr(DeviceText::DownloadFailed) + '\n'
                      + QString::fromStdString(DownloadFailureDetail(shown, commands)));
    holdPortNotice_ = false;
    if (!transport_.Active())
        openPort_.clear();
}

// The log window is not modal: it stays open beside the main window.
void TFormMain::ButtonLogClick()
{
    if (!FormLog)
        FormLog = new TFormLog(logModel_, project_, prompter_, this);  // it shows what was logged so far
    if (!logPlaced_) {
        // Beside the main window where the screen has room: right, else left,
        // else below. Where the user moves it then, it stays for the session.
        logPlaced_ = true;
        FitWindowToScreen(FormLog);  // a small or scaled screen
        FormLog->move(BesideWindow(frameGeometry(), FormLog->frameGeometry().size(), screen()->availableGeometry(), 8));
    }
    FormLog->show();
    FormLog->raise();
    FormLog->activateWindow();
}
