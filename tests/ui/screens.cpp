// Screenshots of every window, for looking at the layout as a user sees it; not a
// test. Run under Xvfb: xvfb-run -a build/tests/ui/ui_screens OUTDIR
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QUndoStack>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "AbsentTransport.h"
#include "AppSetup.h"
#include "Gbk.h"
#include "ProjectFile.h"
#include "QtPrompter.h"
#include "SleepWaiter.h"
#include "TFormLog.h"
#include "TFormMain.h"
#include "TrafficLogModel.h"
#include "TFormSeries.h"
#include "TFormStation.h"
#include "TFormVar.h"
#include "Transport.h"

namespace {

// Appends at VarCount and counts it, so the samples keep the order of the calls. Type 0 gets no
// decimals and no write permission, other types one decimal and permission 1. The name and unit
// are turned from UTF-8 into GBK, the records' encoding. The scaling range 0–4000 to 0–100 is
// stored even when scaled is false; only the flag differs.
void AddSample(Project& p, unsigned type, uint16_t addr, const char* name, const char* part, const char* unit,
               bool scaled)
{
    VarRecord& r = p.VarTable[p.VarCount++];
    r.SetDataType(type);
    r.SetAddr(addr);
    r.SetDecimal(type ? 1 : 0);
    r.SetText(VarRecord::VarNameField, ToGbk(QString::fromUtf8(name)));
    r.SetText(VarRecord::PartNameField, Gbk(part));
    r.SetText(VarRecord::UnitField, ToGbk(QString::fromUtf8(unit)));
    r.SetText(VarRecord::PeriodField, Gbk("5"));
    r.SetWritable(type ? 1 : 0);
    r.SetMagnify(scaled);
    r.SetText(VarRecord::InMinField, Gbk("0"));
    r.SetText(VarRecord::InMaxField, Gbk("4000"));
    r.SetText(VarRecord::OutMinField, Gbk("0"));
    r.SetText(VarRecord::OutMaxField, Gbk("100"));
}

// Answers the open dialog with the sample project.
class SamplePrompter : public QtPrompter {
public:
    QString Path;
    QString OpenFile(const FileDialogSetup&) override { return Path; }
    // Says yes without a box, so that a question cannot hold up a run with nobody at the screen.
    bool Confirm(const QString&) override { return true; }
};

// Pending show, resize and layout events are handled first; a grab straight after show() could
// otherwise catch a window not yet laid out.
void Save(QWidget& w, const QString& dir, const char* name)
{
    QApplication::processEvents();
    w.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char** argv)
{
    QString badLanguage;
    // Taken out before argv[1] is read as the output folder; without the option the windows are
    // Chinese.
    const std::optional<Language> language = TakeLanguageOption(argc, argv, badLanguage);  // --lang en
    QApplication app(argc, argv);
    SetupApplication(app, language.value_or(Language::Chinese));
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    auto project = std::make_unique<Project>();
    AddSample(*project, 0, 0, "启停按钮", "M0", "", false);
    AddSample(*project, 1, 5, "温度", "D5", "℃", true);
    AddSample(*project, 2, 6, "压力", "D6", "MPa", false);
    AddSample(*project, 0, 16400, "报警输出", "M16", "", false);
    QTemporaryDir temp;
    project->ProjectPath = temp.filePath(QStringLiteral("sample.cloud2")).toStdString();
    if (!WriteProjectFile(*project))
        return 1;
    // The sample now exists only in the temporary file, and the window starts on an empty project
    // for the first picture. The swap has to come before TFormMain is built, because the window
    // and dialogs are given *project itself and not the pointer.
    auto loaded = std::make_unique<Project>();
    MarkSaved(*loaded);
    project = std::move(loaded);
    SamplePrompter prompter;
    prompter.Path = temp.filePath(QStringLiteral("sample.cloud2"));
    AbsentTransport transport;
    SleepWaiter waiter;
    TFormMain form(*project, prompter, transport, waiter);
    // Both dialogs are children of form but live on the stack. Declared after it, they are
    // destroyed before it; the other way round the parent would delete them itself.
    TFormVar formNew(*project, prompter, TFormVar::Mode::New, &form);
    TFormVar formModify(*project, prompter, TFormVar::Mode::Modify, &form);
    form.SetEditors(formNew, formModify);
    form.show();
    Save(form, dir, "main-variables-empty");
    // Loads the sample through the normal open command, with SamplePrompter giving the path.
    form.NOpenClick();
    form.ui.ListView1->selectRow(1);
    Save(form, dir, "main-variables");
    // Several rows at once, then the filter, at the default size and maximised.
    const QRect normal = form.geometry();
    for (bool maximised : {false, true}) {
        const std::string suffix = maximised ? "-maximised" : "";
        if (maximised)
            form.setGeometry(form.screen()->availableGeometry());
        form.SelectRows({0, 2, 3});
        Save(form, dir, ("main-variables-selection" + suffix).c_str());
        // Of the four sample names only 启停按钮 contains this text. The filter is cleared after the
        // picture, so that the next pass selects from the whole list again.
        form.ui.EditFilter->setText(QStringLiteral("按钮"));
        Save(form, dir, ("main-variables-filter" + suffix).c_str());
        form.ui.EditFilter->clear();
    }
    form.setGeometry(normal);
    form.SelectRows({1, 2});
    form.ui.NDelete->trigger();  // so that the menu names a step to undo
    // popup() returns at once, where exec() would wait for a choice and the picture would never be
    // taken.
    form.ui.NEdit->popup(form.mapToGlobal(QPoint(40, 20)));
    Save(*form.ui.NEdit, dir, "menu-edit");
    form.ui.NEdit->hide();
    // Puts the deleted rows back before the dialogs below start from VarTable[1], 温度 at address 5.
    form.UndoStack->undo();
    {
        TFormSeries series(*project, &form);
        series.Start(project->VarTable[1], false);
        series.SpinCount->setValue(5);
        for (bool maximised : {false, true}) {
            // Without a window manager, maximised is the screen's size.
            if (maximised)
                series.setGeometry(series.screen()->availableGeometry());
            series.show();
            Save(series, dir, maximised ? "dialog-series-maximised" : "dialog-series");
        }
        // Back from the screen's size of the last pass to a small dialog, to show how the refusal
        // of 130 variables fits in.
        series.resize(420, 460);
        series.SpinCount->setValue(130);
        Save(series, dir, "dialog-series-refused");
    }
    form.ui.PageControl1->setCurrentIndex(1);
    // No command is running; the value and the visible bar are set by hand for the picture and the
    // bar is hidden again after it.
    form.ui.ProgressBar1->setValue(40);
    form.ui.ProgressBar1->show();
    Save(form, dir, "main-communication");
    form.ui.ProgressBar1->hide();

    // Maximised; without a window manager the state alone does not resize.
    form.showMaximized();
    form.setGeometry(form.screen()->availableGeometry());
    Save(form, dir, "main-maximised-communication");
    {
        // Only the look: the sample's coil at 16400 would be refused on leaving.
        const QSignalBlocker quiet(form.ui.PageControl1);
        // The blocker lasts to the end of this block, so the change back to page 1 is silent too.
        form.ui.PageControl1->setCurrentIndex(0);
        Save(form, dir, "main-maximised-variables");
        form.showNormal();
        form.resize(form.minimumSize());
        form.ui.PageControl1->setCurrentIndex(1);
    }

    {
        // The log window after a download with one refusal, text and hex, default and maximised.
        const std::string key = "AT+DSCADDR@iot.example.com,1883," + ToGbk(QStringLiteral("设备")).Bytes() + "01,k3y,20\r\n";
        // The DTUID command is there twice: its first reply is ERROR and the repeat gets OK. The
        // second entry points into key, which must stay alive and unchanged while the array is
        // used.
        const char* const sent[] = {"AT+CLRVAR?\r\n", key.c_str(), "AT+DTUID@DTU-0042\r\n", "AT+DTUID@DTU-0042\r\n"};
        const char* const got[] = {"OK\r\n", "OK\r\n", "ERROR\r\n", "OK\r\n"};
        // 50,000,000 ms is 13 h 53 min 20 s; taking off the local offset makes the shown time the
        // same in every time zone. Each reply comes 200 ms after its command and the next command
        // 1 ms later, so the last reply is at 803 ms after the start.
        int64_t at = 50'000'000 - LocalDayOffsetMs();  // 13:53:20 on the log's clock
        for (int i = 0; i < 4; ++i) {
            // A new finder for each command, so that nothing left from the one before affects
            // where a key is found.
            KeyFinder sentKeys;
            form.LogModel->Record({at, LogEntry::Direction::Sent, sent[i], sentKeys.Feed(sent[i])});
            form.LogModel->Record({at + 200, LogEntry::Direction::Received, got[i], {}});
            at += 201;
        }
        // Opens the log window as a user would, before FormLog is dereferenced below.
        form.ui.ButtonLog->click();
        TFormLog& log = *form.FormLog;
        const QRect logNormal = log.geometry();
        for (bool maximised : {false, true}) {
            if (maximised)
                log.setGeometry(log.screen()->availableGeometry());
            Save(log, dir, maximised ? "log-maximised" : "log");
            log.CheckHex->click();
            Save(log, dir, maximised ? "log-hex-maximised" : "log-hex");
            // The second click returns to text, so the maximised pass starts in the same state as
            // the first.
            log.CheckHex->click();
        }
        log.setGeometry(logNormal);
        log.hide();
    }

    // The entry at VarCount is the first free one, index 4 after the four samples, and -1 says
    // that no row is being edited. The modify dialog gets an existing record with its row.
    formNew.Start(project->VarTable[project->VarCount], -1);
    formModify.Start(project->VarTable[1], 1);
    for (TFormVar* dialog : {&formNew, &formModify}) {
        const char* mode = dialog == &formNew ? "new" : "modify";
        for (bool scaling : {false, true}) {
            dialog->show();
            dialog->ComboBoxMagnify->setCurrentIndex(scaling ? 1 : 0);
            // Called by hand because setCurrentIndex signals no change when the index is already
            // current, as it may be for the plain picture.
            dialog->ComboBoxMagnifyChange();
            Save(*dialog, dir, (std::string("dialog-") + mode + (scaling ? "-scaling" : "-plain")).c_str());
            dialog->hide();
        }
    }

    // The station window before it starts (its tiles need units on ports).
    form.ui.NStation->trigger();
    // The pointer is tested because the window may not be there; the other pictures are still
    // taken then.
    if (TFormStation* station = form.FormStation) {
        station->EditSlots->setPlainText(QStringLiteral("A=/dev/ttyUSB0\nB=/dev/ttyUSB1"));
        Save(*station, dir, "station");
        station->close();
    }

    QMessageBox plain(QMessageBox::NoIcon, AppTitle(), QStringLiteral("云文件导出成功！"), QMessageBox::Ok, &form);
    // show() and not exec(), which would wait for a button that nobody presses. Each box is hidden
    // before the next one is shown.
    plain.show();
    Save(plain, dir, "box-message");
    plain.hide();
    QMessageBox error(QMessageBox::Critical, QStringLiteral("变量地址错误！"),
                      QStringLiteral("\"温度\"变量地址超过范围，请修改！"), QMessageBox::Ok);
    error.show();
    Save(error, dir, "box-error");
    error.hide();
    QFileDialog files(&form, QStringLiteral("另存文件为"), QDir::homePath(), QStringLiteral("Project File (*.cloud2)"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    // A native dialog is drawn by the desktop and grab() could not picture it. The option must be
    // set before the dialog is shown.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    Save(files, dir, "dialog-file");
    return 0;
}
