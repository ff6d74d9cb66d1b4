// 工具 → 生产下载…: the station window over the saved project, against a dtusim
// unit on a real pseudo-terminal.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "MainWindowFixture.h"
#include "SimProcess.h"
#include "TFormStation.h"

namespace {

class StationWindowTest : public MainWindowTest {
protected:
    void Save()
    {
        project->ProjectPath = dir.filePath(QStringLiteral("line.cloud2")).toStdString();
        SetParamText(project->Params.CloudAddr, "iot.example.com");
        SetParamText(project->Params.CloudPort, "1883");
        ASSERT_TRUE(WriteProjectFile(*project).Ok);
        MarkSaved(*project);
    }

    // Waits, handling events, until the condition holds or limitMs pass.
    template <typename F>
    bool WaitFor(F condition, int limitMs = 15000)
    {
        for (int waited = 0; waited < limitMs; waited += 20) {
            if (condition())
                return true;
            QTest::qWait(20);
        }
        return condition();
    }

    QTemporaryDir dir;
};

TEST_F(StationWindowTest, NeedsASavedProject)
{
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
    form->ui.NStation->trigger();
    TFormStation* station = form->FormStation;
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(WaitFor([&] { return station->isVisible(); }));
    EXPECT_TRUE(station->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), station);

    const QString db = dir.filePath(QStringLiteral("line.sqlite"));
    const QString csv = dir.filePath(QStringLiteral("devices.csv"));
    std::ofstream(csv.toStdString()) << "DeviceID,DeviceKey\nDTU-001,k1\nDTU-002,k2\n";
    station->EditDb->setText(db);
    station->EditWorklist->setText(csv);
    station->ButtonImport->click();
    ASSERT_FALSE(prompter.Log.empty());
    EXPECT_EQ(prompter.Log.back().Text, U("已导入 2 行；工作清单剩余 2 行"));
    EXPECT_TRUE(station->LabelRows->text().startsWith(U("工作清单剩余 2 行")));

    const std::string link = dir.filePath(QStringLiteral("unit")).toStdString();
    SimProcess unit({"--link", link, "--imei", "860000000000077", "--duration", "10"});
    ASSERT_FALSE(unit.Path.empty());
    station->EditSlots->setPlainText(QString::fromStdString("A=" + link));
    station->CheckFast->setChecked(true);
    station->ButtonStart->click();
    ASSERT_TRUE(station->Running()) << (prompter.Log.empty() ? "" : prompter.Log.back().Text.toStdString());
    EXPECT_FALSE(station->EditSlots->isEnabled());
    EXPECT_FALSE(station->ButtonStart->isEnabled());
    ASSERT_EQ(station->TileLabels.size(), 1u);
    QLabel* tile = station->TileLabels[0];
    ASSERT_TRUE(WaitFor([&] { return tile->accessibleName().contains(U("通过 1")); }))
        << tile->accessibleName().toStdString();
    EXPECT_TRUE(tile->accessibleName().contains(U("\n通过\nDTU-001\n"))) << tile->accessibleName().toStdString();
    EXPECT_TRUE(tile->text().contains(U("font-weight:bold\">通过</div>"))) << tile->text().toStdString();
    EXPECT_TRUE(tile->styleSheet().contains(QStringLiteral("#2e7d32")));
    EXPECT_EQ(station->LabelTotals->text(), U("通过 1，失败 0，未完成 0"));
    EXPECT_TRUE(station->LabelRows->text().startsWith(U("工作清单剩余 1 行"))) << station->LabelRows->text().toStdString();
    EXPECT_TRUE(station->LabelDb->text().endsWith(db));

    // Closing stops the station first, then the window goes.
    station->close();
    ASSERT_TRUE(WaitFor([&] { return !station->Running() && !station->isVisible(); }));
    EXPECT_TRUE(station->ButtonStart->isEnabled());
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
        v.Phase = phase;
        v.Percent = 37;
        v.Reason = "设备拒绝";
        const TileLook look = SlotTileLook(v);
        EXPECT_TRUE(look.Text.contains(QString::fromStdString("\n" + text + "\n"))) << look.Text.toStdString();
        EXPECT_EQ(look.Background, colour) << text;
    }
}

} // namespace
