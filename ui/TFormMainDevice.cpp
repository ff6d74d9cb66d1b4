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
#include "Gbk.h"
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
    const auto remembered = static_cast<uint8_t>(ui.ComboBoxDownCom->currentIndex());  // none, -1, becomes 255
    const std::vector<PortItem> ports = transport_.EnumeratePorts();
    const QSignalBlocker block(ui.ComboBoxDownCom);
    ui.ComboBoxDownCom->clear();
    ui.ComboBoxDownCom->clearEditText();
    if (friendlyNames && project_.PortNames.size() < ports.size())
        project_.PortNames.resize(ports.size());
    for (size_t i = 0; i < ports.size(); ++i) {
        ui.ComboBoxDownCom->addItem(QString::fromStdString(friendlyNames ? ports[i].FriendlyName : ports[i].Name));
        if (friendlyNames)
            project_.PortNames[i] = ports[i].Name;
    }
    ui.ComboBoxDownCom->setCurrentIndex(ui.ComboBoxDownCom->count() > remembered ? remembered : -1);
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
    // A selected item opens through its slot; a typed text names the port itself.
    const int index = ui.ComboBoxDownCom->currentIndex();
    const QString text = ui.ComboBoxDownCom->currentText();
    std::string name;
    if (index >= 0 && text == ui.ComboBoxDownCom->itemText(index) && static_cast<size_t>(index) < project_.PortNames.size())
        name = project_.PortNames[static_cast<size_t>(index)];
    else
        name = text.trimmed().toStdString();
    devices_.OpenOrClose(name, PortParamsOf(name));
}

std::string TFormMain::PortParamsOf(const std::string& name) const
{
    // The selectors' texts, also while the page is not made yet.
    const ParamsEntry uart = ui.TabSheet3->Gather();
    return PortParamsText(name, BaudItems[uart.BaudIndex], ParityLetter(project_.Params.UartCode),
                          DataBitsItems[uart.DataBitsIndex], StopItems[uart.StopIndex]);
}

void TFormMain::Timer1Timer()
{
    ui.ButtonOpen->setText(transport_.Active() ? Tr("关闭串口") : Tr("打开串口"));
    devices_.SayLostPort(busy_);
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
    // Each command's reply stands alone: an ERROR left by the last would read as this one's.
    if (ui.RichEdit1)
        ui.RichEdit1->clear();
    command();
    if (!closeRequested_)
        return true;
    // The window was closed while the command ran: close it now that it is over.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return false;
}

void TFormMain::Button1Click()
{
    devices_.Enter();
}

void TFormMain::ShowReply(const std::optional<std::string>& reply)
{
    if (reply)
        ui.RichEdit1->setPlainText(FromGbk(Gbk(*reply)));
}

void TFormMain::ButtonReadVerClick()
{
    ShowReply(devices_.Query(DeviceText::InfoCommand, false));
}

void TFormMain::ButtonReadStrongClick()
{
    const std::optional<std::string> reply = devices_.Query(DeviceText::SignalCommand, false);
    ShowReply(reply);
    if (!reply)
        return;
    const QString line = Tr(SignalStrengthLine(*reply));
    if (line.isEmpty())
        return;
    // On a line of its own, right under the reply.
    const QString shown = ui.RichEdit1->toPlainText();
    ui.RichEdit1->moveCursor(QTextCursor::End);
    ui.RichEdit1->insertPlainText(shown.isEmpty() || shown.endsWith(QLatin1Char('\n')) ? line : QLatin1Char('\n') + line);
}

void TFormMain::Button2Click()
{
    ShowReply(devices_.Reboot());
}

void TFormMain::ButtonDownloadClick()
{
    if (downloading_) {
        // The command in flight is the last; the button waits for it.
        stopRequested_ = true;
        ui.ButtonDownload->setEnabled(false);
        return;
    }
    if (!ProblemsAllow(CheckTyped(), Tr("项目有警告，仍然下载吗？"), Tr("仍然下载")))
        return;
    if (!devices_.PortOpenOrSay())
        return;
    const std::vector<std::string> commands = devices_.DownloadCommands();
    ui.ProgressBar1->setValue(0);
    DownloadPace pace(*ui.ProgressBar1, static_cast<int>(commands.size()));
    ui.ProgressBar1->show();
    DownloadOptions options;
    options.Fast = ui.CheckFastDownload->isChecked();
    options.StopRequested = [this] { return stopRequested_; };
    downloading_ = true;
    stopRequested_ = false;
    ui.ButtonDownload->setText(Tr(DeviceText::StopDownload));
    const std::optional<DownloadOutcome> outcome =
        devices_.Download(commands, options, [&pace](int percent) { pace.Step(percent); });
    downloading_ = false;
    ui.ButtonDownload->setText(Tr("下载配置"));
    ui.ButtonDownload->setEnabled(true);
    if (!outcome)
        return;
    // The stop disabled the button and its focus went on to 重启设备, which a
    // key would then press: the focus comes back before the box, which gives it
    // back to what had it.
    ui.ButtonDownload->setFocus();
    devices_.SayOutcome(*outcome, commands, [this](const std::string& reply) { ui.RichEdit1->setPlainText(FromGbk(Gbk(reply))); });
    ui.ButtonDownload->setFocus();
    ui.ProgressBar1->hide();
}

// The log window is not modal: it stays open beside the main window.
void TFormMain::ButtonLogClick()
{
    if (!FormLog)
        FormLog = new TFormLog(logModel_, project_, prompter_, this);  // it shows what was logged so far
    if (!logPlaced_) {
        // Beside the main window, narrowed or with the main window moved over,
        // so that the log hides neither; where the user moves it then, it stays
        // for the session.
        logPlaced_ = true;
        EnsureCommunicationPage();
        QRect buttons;
        for (QWidget* w : std::initializer_list<QWidget*>{ui.ButtonReadVer, ui.ButtonReadStrong, ui.ButtonLog, ui.Button1,
                                                          ui.ButtonDownload, ui.Button2, ui.CheckFastDownload})
            buttons |= QRect(w->mapToGlobal(QPoint()), w->size());
        const QSize margins = frameGeometry().size() - geometry().size();  // the log's frame taken to be this one's
        const QSize wanted = FormLog->size() + margins;
        const QRect available = screen()->availableGeometry();
        const CompanionPlace place = PlaceCompanion(frameGeometry(), wanted, TFormLog::NarrowestWidth + margins.width(), buttons,
                                                    available, 8);
        if (place.Owner != frameGeometry().topLeft())
            move(place.Owner);
        FormLog->resize(place.Window.size() - margins);
        FormLog->move(place.Window.topLeft());
    }
    FormLog->show();
    FormLog->raise();
    FormLog->activateWindow();
}
