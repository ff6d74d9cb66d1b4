// 工具 → 生产下载…: the station window over the saved project, against a dtusim
// unit on a real pseudo-terminal.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "FileBytes.h"

#include "MainWindowFixture.h"
#include "SimProcess.h"
#include "TFormStation.h"

namespace {

// Runs on the main window fixture, with the project, database, worklist, settings and simulated
// port all in one temporary folder, so each test starts with no remembered station settings.
class StationWindowTest : public MainWindowTest {
protected:
    // Gives the project a path and cloud settings, writes it and marks it saved. A test that opens
    // the station window from the menu calls this first, since an unsaved project is refused.
    void Save()
    {
        project->ProjectPath = dir.filePath(QStringLiteral("line.cloud2")).toStdString();
        SetParamText(project->Params.CloudAddr, "iot.example.com");
        SetParamText(project->Params.CloudPort, "1883");
        ASSERT_TRUE(WriteProjectFile(*project).Ok());
        MarkSaved(*project);
        // Points the form at a settings file in the temporary folder, so the station window reads
        // and writes its settings there.
        form->StationSettingsPath = SettingsPath();
    }

    QString SettingsPath() const { return dir.filePath(QStringLiteral("dtuconfig.ini")); }

    // Waits, handling events, until the condition holds or limitMs pass.
    template <typename F>
    bool WaitFor(F condition, int limitMs = 15000)
    {
        // Counts 20 ms steps, not clock time: the default limit is 750 polls, and slow event
        // handlers can stretch the real wait beyond 15 seconds.
        for (int waited = 0; waited < limitMs; waited += 20) {
            if (condition())
                return true;
            QTest::qWait(20);
        }
        // A last check after the final wait, so a condition that came true during that step still
        // counts.
        return condition();
    }

    QTemporaryDir dir;
};

TEST_F(StationWindowTest, NeedsASavedProject)
{
    // Save is not called here, so the command ends in a single message and no window is made.
    form->ui.NStation->trigger();
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_TRUE(prompter.Log[0].Text.startsWith(U("请先保存项目"))) << prompter.Log[0].Text.toStdString();
    EXPECT_EQ(form->FormStation, nullptr);
}

// A unit plugged into the one slot passes with the first worklist row; the tile
// says so in text and colour, the counts follow, and the main window waits.
TEST_F(StationWindowTest, ConfiguresAUnitAndShowsTheTile)
{
    Save();
    form->show();
    // The trigger returns while the modal window is still open, which is what lets the test go on
    // to drive its controls.
    form->ui.NStation->trigger();
    TFormStation* station = form->FormStation;
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(WaitFor([&] { return station->isVisible(); }));
    EXPECT_TRUE(station->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), station);

    const QString db = dir.filePath(QStringLiteral("line.sqlite"));
    const QString csv = dir.filePath(QStringLiteral("devices.csv"));
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the import reads it.
    std::ofstream(csv.toStdString()) << "DeviceID,DeviceKey\nDTU-001,k1\nDTU-002,k2\n";
    station->EditDb->setText(db);
    station->EditWorklist->setText(csv);
    station->ButtonImport->click();
    ASSERT_FALSE(prompter.Log.empty());
    EXPECT_EQ(prompter.Log.back().Text, U("已导入 2 行；工作清单剩余 2 行"));
    EXPECT_TRUE(station->LabelRows->text().startsWith(U("工作清单剩余 2 行")));

    const std::string link = dir.filePath(QStringLiteral("unit")).toStdString();
    // The IMEI given here is the one looked for later in the record row and the exported file. The
    // duration lets the unit end by itself, which stands for unplugging it further down.
    SimProcess unit({"--link", link, "--imei", "860000000000077", "--duration", "3"});
    ASSERT_FALSE(unit.Path.empty());
    // One slot per line, as name=port; the name A comes back as a column of the record row.
    station->EditSlots->setPlainText(QString::fromStdString("A=" + link));
    station->CheckFast->setChecked(true);
    station->ButtonStart->click();
    ASSERT_TRUE(station->Running()) << (prompter.Log.empty() ? "" : prompter.Log.back().Text.toStdString());
    EXPECT_FALSE(station->EditSlots->isEnabled());
    EXPECT_FALSE(station->ButtonStart->isEnabled());
    ASSERT_EQ(station->TileLabels.size(), 1u);
    QLabel* tile = station->TileLabels[0];
    // Waits for the pass count on the tile, not just the state; the state, colour, totals and
    // remaining rows are then checked with no further wait.
    ASSERT_TRUE(WaitFor([&] { return tile->accessibleName().contains(U("通过 1")); }))
        << tile->accessibleName().toStdString();
    // The line breaks on both sides make this match the whole state line, so a pass with a note
    // added, such as an unprinted label, would not count.
    EXPECT_TRUE(tile->accessibleName().contains(U("\n通过\nDTU-001\n"))) << tile->accessibleName().toStdString();
    EXPECT_TRUE(tile->text().contains(U("font-weight:bold\">通过</div>"))) << tile->text().toStdString();
    EXPECT_TRUE(tile->styleSheet().contains(QStringLiteral("#2e7d32")));
    EXPECT_EQ(station->LabelTotals->text(), U("通过 1，失败 0，未完成 0"));
    // Two rows were imported and the pass used up DTU-001, which leaves one.
    EXPECT_TRUE(station->LabelRows->text().startsWith(U("工作清单剩余 1 行"))) << station->LabelRows->text().toStdString();
    EXPECT_TRUE(station->LabelDb->text().endsWith(db));

    // The record below the tiles, newest first, filterable.
    ASSERT_TRUE(WaitFor([&] { return station->ShownRecords().size() == 1; }));
    const QString row = station->ShownRecords()[0];
    // Fields are separated by tabs. Only the end of the row is compared, as what precedes the slot
    // name varies from run to run, and the closing tab means the last field is empty.
    EXPECT_TRUE(row.endsWith(U("\tA\t860000000000077\tDTU-001\t成功\t"))) << row.toStdString();
    // DTU-002 is still unused in the worklist, so no record carries it and the filter leaves
    // nothing.
    station->EditRecordFilter->setText(QStringLiteral("DTU-002"));
    EXPECT_TRUE(station->ShownRecords().isEmpty());
    station->EditRecordFilter->setText(QStringLiteral("860000000000077"));
    EXPECT_EQ(station->ShownRecords().size(), 1);

    // The unit taken away: its result stays on the tile until the next one.
    ASSERT_TRUE(WaitFor([&] { return !std::filesystem::exists(link); }));
    // Gives the window time to notice that the port has gone; checked at once, the tile could
    // still look right merely because nothing had been handled yet.
    QTest::qWait(400);
    EXPECT_TRUE(tile->accessibleName().contains(U("\n通过\nDTU-001\n"))) << tile->accessibleName().toStdString();

    // 导出记录… writes what dtuctl record export writes.
    const QString exported = dir.filePath(QStringLiteral("record.csv"));
    prompter.FileAnswers.push_back(exported);
    station->ButtonExportRecords->click();
    EXPECT_EQ(prompter.Log.back().Text, U("已导出 1 条记录"));
    const std::string bytes = FileBytes(exported.toStdString());
    // The export opens with the UTF-8 byte order mark, directly followed by the heading row.
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF时间,串口,DeviceID,结果,")) << bytes;
    EXPECT_NE(bytes.find(",860000000000077,"), std::string::npos) << bytes;

    // Closing stops the station first, then the window goes.
    station->close();
    // The stop may still be under way when close returns, so both conditions are polled together.
    ASSERT_TRUE(WaitFor([&] { return !station->Running() && !station->isVisible(); }));
    EXPECT_TRUE(station->ButtonStart->isEnabled());
}

// The window opens with what it was closed with; the settings file's other
// sections stay as they were.
TEST_F(StationWindowTest, RemembersItsSettings)
{
    Save();
    // Another section is in place before the window first saves, so the check at the end can show
    // that it survives unchanged at the top.
    std::ofstream(SettingsPath().toStdString()) << "[cloud]\naddress=iot.example.com\n";
    {
        // The inner scope destroys the first window before the second is built, so the values can
        // reach the second only through the settings file.
        TFormStation station(project->ProjectPath, prompter, nullptr, SettingsPath());
        station.EditDb->setText(dir.filePath(QStringLiteral("line.sqlite")));
        station.EditWorklist->setText(dir.filePath(QStringLiteral("devices.csv")));
        // Two slots, so that the line break between them has to survive being stored.
        station.EditSlots->setPlainText(QStringLiteral("A=/dev/ttyUSB0\nB=/dev/ttyUSB1"));
        station.EditStation->setText(QStringLiteral("line2"));
        station.CheckFast->setChecked(true);
        station.CheckScan->setChecked(true);
        station.EditLabelDir->setText(dir.filePath(QStringLiteral("labels")));
        station.EditLabelTemplate->setText(QStringLiteral("{DeviceID};{IMEI}"));
        station.EditLabelSize->setText(QStringLiteral("40x20"));
        station.show();
        station.close();
    }
    TFormStation again(project->ProjectPath, prompter, nullptr, SettingsPath());
    EXPECT_EQ(again.EditDb->text(), dir.filePath(QStringLiteral("line.sqlite")));
    EXPECT_EQ(again.EditWorklist->text(), dir.filePath(QStringLiteral("devices.csv")));
    EXPECT_EQ(again.EditSlots->toPlainText(), QStringLiteral("A=/dev/ttyUSB0\nB=/dev/ttyUSB1"));
    EXPECT_EQ(again.EditStation->text(), QStringLiteral("line2"));
    EXPECT_TRUE(again.CheckFast->isChecked());
    // The one box left unticked, between two that were ticked, which would show up values stored
    // under each other's keys.
    EXPECT_FALSE(again.CheckReboot->isChecked());
    EXPECT_TRUE(again.CheckScan->isChecked());
    EXPECT_EQ(again.EditLabelDir->text(), dir.filePath(QStringLiteral("labels")));
    EXPECT_EQ(again.EditLabelTemplate->text(), QStringLiteral("{DeviceID};{IMEI}"));
    EXPECT_EQ(again.EditLabelSize->text(), QStringLiteral("40x20"));
    EXPECT_EQ(again.ComboLabelPrinter->currentData().toString(), QString());
    const std::string ini = FileBytes(SettingsPath().toStdString());
    EXPECT_TRUE(ini.starts_with("[cloud]\naddress=iot.example.com\n")) << ini;
    // A template with a field that is not there says so in place of the preview.
    again.EditLabelTemplate->setText(QStringLiteral("{Serial}"));
    // Qt does not emit editingFinished for setText, so the test emits it to have the preview
    // redone.
    emit again.EditLabelTemplate->editingFinished();
    EXPECT_TRUE(again.LabelPreview->text().contains(QStringLiteral("{Serial}"))) << again.LabelPreview->text().toStdString();
    again.EditLabelTemplate->setText(QStringLiteral("{DeviceID}"));
    emit again.EditLabelTemplate->editingFinished();
    ASSERT_FALSE(again.LabelPreview->pixmap().isNull());
}

// At 200 % on 1366 x 768 the window fits the screen, with the buttons and totals
// in view; eight tiles scroll.
TEST_F(StationWindowTest, FitChild)
{
    // The scale factor is read when the application starts, so this test means something only in a
    // child process started with it set; in an ordinary run it skips.
    if (qEnvironmentVariableIsEmpty("DTU_FIT_CHILD"))
        GTEST_SKIP() << "run through StationWindowFitTest";
    Save();
    TFormStation station(project->ProjectPath, prompter, nullptr, SettingsPath());
    station.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&station));
    const QRect available = station.screen()->availableGeometry();
    // Polled because the frame's size and place can still change shortly after the window is
    // exposed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(station.frameGeometry()); }, 2000))
        << station.frameGeometry().width() << "x" << station.frameGeometry().height() << " in " << available.width() << "x"
        << available.height();
    // If the layout's minimum were taller than the screen, no resizing could make the window fit.
    EXPECT_LE(station.minimumSizeHint().height(), available.height());
    for (QWidget* w : std::initializer_list<QWidget*>{station.ButtonStart, station.ButtonStop, station.LabelTotals,
                                                      station.ButtonExportRecords, station.EditRecordFilter}) {
        // The widget's rectangle in window coordinates; one pushed past the window's edge fails
        // the containment check even though it counts as visible.
        const QRect shown(w->mapTo(&station, QPoint()), w->size());
        EXPECT_TRUE(station.rect().contains(shown)) << w->metaObject()->className();
        EXPECT_TRUE(w->isVisible());
    }
}

// Runs FitChild from this same executable in a fresh process for each scale, as a running
// application cannot change its scale factor. Scale 1 serves as the plain case beside 2.
TEST(StationWindowFitTest, FitsAt200PercentOnASmallScreen)
{
    for (const char* scale : {"1", "2"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DTU_FIT_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("DTU_TEST_SCREEN"), QStringLiteral("1366x768"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        // Both output channels are merged so that a failure prints everything the child wrote.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=StationWindowTest.FitChild")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << scale << "\n" << output.toStdString();
        // The exit code is also 0 when the child skips the test or the filter matches nothing, so
        // the summary line is needed to prove that it ran and passed.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << scale;
    }
}

// A long failure is shortened on its tile; the tooltip has all of it.
TEST(StationTiles, ShortenALongStateAndKeepItWhole)
{
    SlotView v;
    v.Name = "A";
    v.Phase = SlotPhase::Failed;
    // The run of 120 x at the end puts the cut inside it: the tile must show an x followed by the
    // ellipsis and must not contain the full run.
    v.Reason = Verbatim(std::string("第 9/12 条命令 AT+SETVAR@3,D2,0：") + std::string(120, 'x'));
    const TileLook look = SlotTileLook(v);
    EXPECT_EQ(look.ToolTip.toStdString(), "失败：" + Chinese(v.Reason));
    EXPECT_TRUE(look.Html.contains(QStringLiteral("x…</div>"))) << look.Html.toStdString();
    EXPECT_FALSE(look.Html.contains(QString::fromStdString(std::string(120, 'x'))));
    // Reason stays set from the failure above; in the passed phase the state line carries the
    // label's error instead.
    v.Phase = SlotPhase::Passed;
    v.Label = Verbatim("无法建立文件夹 /x");
    EXPECT_TRUE(SlotTileLook(v).Text.contains(U("\n通过，标签未打印：无法建立文件夹 /x\n")));
}

TEST(StationTiles, SayInTextWhatTheColourShows)
{
    SlotView v;
    v.Name = "A";
    v.Port = "/dev/ttyUSB0";
    const std::vector<std::tuple<SlotPhase, std::string, QString>> cases = {
        {SlotPhase::Waiting, "等待设备", QStringLiteral("#e0e0e0")},
        {SlotPhase::Downloading, "下载中 37%", QStringLiteral("#fff176")},
        {SlotPhase::Passed, "通过", QStringLiteral("#2e7d32")},
        {SlotPhase::Failed, "失败：设备拒绝", QStringLiteral("#c62828")},
        {SlotPhase::Stopped, "已停止", QStringLiteral("#ef6c00")},
    };
    for (const auto& [phase, text, colour] : cases) {
        // Percent and reason are filled in for every phase, while the expected line, bounded by
        // line breaks, shows 37% only when downloading and the reason only when failed.
        v.Phase = phase;
        v.Percent = 37;
        v.Reason = Verbatim("设备拒绝");
        const TileLook look = SlotTileLook(v);
        EXPECT_TRUE(look.Text.contains(QString::fromStdString("\n" + text + "\n"))) << look.Text.toStdString();
        EXPECT_EQ(look.Background, colour) << text;
    }
}

} // namespace
