// 读取PLC against plcsim, over a real pseudo-terminal through the window's port.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "GuiWaiter.h"
#include "MainWindowFixture.h"
#include "PortComboBox.h"
#include "SerialTransport.h"
#include "SimProcess.h"

namespace {

// Fixture joining a plcsim process, a real serial transport and the main window. Members are
// destroyed in reverse order: form goes first, while the project, prompter, transport, waiter and
// editors passed to it still exist, and dir goes last, after the simulator whose map and log lie
// in it.
class WindowReadsPlcTest : public testing::Test {
protected:
    void Start(const std::string& map, std::vector<std::string> args)
    {
        QFile f(dir.filePath(QStringLiteral("map.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(map.c_str());
        f.close();
        // The caller's options come first and the map file ends the command line, after --log and
        // its path.
        args.insert(args.end(), {"--log", LogPath().toStdString(), f.fileName().toStdString()});
        sim = std::make_unique<SimProcess>(args, "plcsim");
        ASSERT_FALSE(sim->Path.empty());
        form = std::make_unique<TFormMain>(*project, prompter, transport, waiter);
        form->SetEditors(formNew, formModify);
        form->ui.EditPLCAddr->setText("1");
        form->ui.EditPLCVar->setText("100");
        form->ui.ComboBoxDownCom->setEditText(QString::fromStdString(sim->Path));
        form->ui.ButtonOpen->click();
        ASSERT_TRUE(transport.Active());
    }

    void Add(unsigned type, uint16_t addr, const std::string& name, unsigned decimals = 0)
    {
        // Captured by copy: the lambda stays in formNew after Add has returned, when references to
        // the parameters would dangle.
        formNew.OnShow = [=](VarRecord& r, int) {
            r.SetDataType(type);
            r.SetAddr(addr);
            r.SetDecimal(decimals);
            r.SetText(VarRecord::VarNameField, Gbk(name));
            return true;
        };
        form->ui.ButtonNew->click();
    }

    QString Current(int row) const { return form->ListModel->Text(row, VarListModel::CurrentColumn); }
    QVariant CurrentColour(int row) const
    {
        return form->ListModel->data(form->ListModel->index(row, VarListModel::CurrentColumn), Qt::ForegroundRole);
    }
    // Runs the event loop until the prompter has logged something. A message left from an earlier
    // step satisfies it at once, so a test that wants the next one clears the log first.
    bool WaitForMessage(int ms) { return QTest::qWaitFor([&] { return !prompter.Log.empty(); }, ms); }

    QString LogPath() const { return dir.filePath(QStringLiteral("requests.log")); }
    // One log line is one request. A log that cannot be opened counts as 0.
    int Requests() const
    {
        QFile f(LogPath());
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
    }

    QTemporaryDir dir;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<Project> project = std::make_unique<Project>();
    FakePrompter prompter;
    SerialTransport transport;
    GuiWaiter waiter;
    ScriptedEditor formNew, formModify;
    std::unique_ptr<TFormMain> form;
};

TEST_F(WindowReadsPlcTest, FillsTheCurrentValuesAndAnEditClearsItsRow)
{
    // Address 105 is absent from this map, so row 2 is the one that fails. It sits between good
    // rows, which shows that a failure neither ends the reading nor shifts the later values.
    Start("0X,20,1\n4X,100,235\n4X,101,7\n", {});
    Add(0, 20, "c");
    Add(1, 100, "t", 1);
    Add(1, 105, "gap");
    Add(1, 101, "n");
    EXPECT_EQ(form->ListModel->columnCount(), ListColumnCount);  // no column before the first reading
    form->ui.NReadPlc->trigger();
    EXPECT_EQ(form->ui.NReadPlc->text(), U("停止读取PLC(&R)"));
    EXPECT_FALSE(transport.Active());  // the Modbus master has the port
    ASSERT_TRUE(WaitForMessage(5000));
    EXPECT_EQ(prompter.Last().Text, U("读取完成：4 个变量中 1 个读取失败"));
    EXPECT_EQ(form->ListModel->headerData(VarListModel::CurrentColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
              U("当前值"));
    EXPECT_EQ(Current(0), U("1"));
    // The register holds 235 and the variable has one decimal, hence 23.5.
    EXPECT_EQ(Current(1), U("23.5"));
    EXPECT_EQ(Current(2), U("02 非法数据地址"));
    EXPECT_EQ(Current(3), U("7"));
    EXPECT_EQ(CurrentColour(2), QVariant(QColor(Qt::red)));
    // An invalid variant means the model sets no colour of its own; only the failed row is red.
    EXPECT_FALSE(CurrentColour(1).isValid());
    EXPECT_EQ(form->ui.NReadPlc->text(), U("读取PLC(&R)"));
    EXPECT_TRUE(transport.Active());  // back to the window

    // An edit of a row clears its value alone; the values are not saved.
    form->ui.ListView1->selectRow(1);
    formModify.OnShow = [](VarRecord& r, int) {
        r.SetDecimal(2);
        return true;
    };
    form->ui.ButtonModify->click();
    EXPECT_EQ(Current(1), QString());
    EXPECT_EQ(Current(0), U("1"));
    EXPECT_EQ(Current(3), U("7"));
    EXPECT_EQ(ProjectImage(*project).find("23.5"), std::string::npos);
}

TEST_F(WindowReadsPlcTest, StopEndsAfterTheRequestInFlight)
{
    // The 300 ms delay leaves time to stop while later values are still outstanding.
    Start("4X,100,1\n4X,102,2\n4X,104,3\n4X,106,4\n4X,108,5\n", {"--delay", "300"});
    for (uint16_t a = 100; a <= 108; a += 2)
        Add(1, a, "v" + std::to_string(a));
    form->ui.NReadPlc->trigger();
    // Waits for the first value, so that the stop falls in the middle of the reading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Current(0).isEmpty(); }, 5000));
    form->ui.Button1->click();  // 进入配置 waits for the port
    EXPECT_EQ(prompter.Last().Text, U("正在读取PLC，请先停止读取！"));
    // Drops the refusal just checked; otherwise WaitForMessage below would return on it.
    prompter.Log.clear();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->ui.ListView1, Qt::Key_Escape);  // 停止
    // The action stays disabled from the stop until the request in flight has ended, and is
    // enabled again by the time the final message is checked.
    EXPECT_FALSE(form->ui.NReadPlc->isEnabled());
    ASSERT_TRUE(WaitForMessage(5000));
    EXPECT_EQ(prompter.Last().Text, U("读取已停止"));
    EXPECT_EQ(Current(0), U("1"));
    EXPECT_EQ(Current(4), QString());
    EXPECT_LT(Requests(), 5);
    EXPECT_TRUE(form->ui.NReadPlc->isEnabled());
    EXPECT_TRUE(transport.Active());
}

TEST_F(WindowReadsPlcTest, NoReadingWithoutAPortOrWithABroadcastStation)
{
    Start("4X,100,1\n", {});
    Add(1, 100, "v");
    // Station 0 is the Modbus broadcast address, which no device answers. The refusal leaves the
    // window's port open.
    form->ui.EditPLCAddr->setText("0");
    form->ui.NReadPlc->trigger();
    EXPECT_EQ(prompter.Last().Text, U("PLC MODBUS-RTU站号 0 不在 1~247 之内，无法读取PLC！"));
    EXPECT_TRUE(transport.Active());
    form->ui.ButtonOpen->click();  // closes it
    // A valid station again, so that only the closed port can refuse the reading.
    form->ui.EditPLCAddr->setText("1");
    form->ui.NReadPlc->trigger();
    EXPECT_EQ(prompter.Last().Text, U("请先打开串口！"));
    EXPECT_FALSE(form->ReadingPlc());
    EXPECT_EQ(Requests(), 0);
}

TEST_F(WindowReadsPlcTest, ThirtyTwoBitValuesInEitherWordOrder)
{
    // 70000 is 0x00011170. Sent low word first it arrives as 0x1170, 0x0001, which a high-first
    // reading joins to 0x11700001.
    Start("4X32,100,70000\n", {"--word-order", "low-first"});
    Add(3, 100, "u32");
    form->ui.NReadPlc->trigger();
    ASSERT_TRUE(WaitForMessage(5000));
    EXPECT_EQ(Current(0), U("292552705"));  // 0x1170'0001: the halves traded places
    form->ui.NPlcLowWordFirst->setChecked(true);
    form->ui.NReadPlc->trigger();
    // The first reading's message is still in the log, so the second is awaited by count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompter.Log.size() == 2; }, 5000));
    EXPECT_EQ(Current(0), U("70000"));
}

using PasteNotationsTest = MainWindowTest;

TEST_F(PasteNotationsTest, PastedRowsTakeTheOtherToolsNotations)
{
    // Three notations: 40101 counts from one and becomes register 100, %MW101 counts from zero and
    // stays 101, and 0x0021 is coil number 21 counted from one, not a hexadecimal number, so it
    // becomes 20.
    QGuiApplication::clipboard()->setText(U("40101\t无符号16位\t0\tp1\n%MW101\t有符号16位\t0\tp2\n0x0021\t位变量\t0\tp3\n"));
    form->NPasteClick();
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(0, 0), U("4X(D)100"));
    EXPECT_EQ(Cell(1, 0), U("4X(D)101"));
    EXPECT_EQ(Cell(2, 0), U("0X(M)20"));

    // A coil type with a register's notation: refused, nothing pasted.
    QGuiApplication::clipboard()->setText(U("40101\t位变量\t0\tq\n"));
    form->NPasteClick();
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(prompter.Last().Kind, "report");
    EXPECT_TRUE(prompter.Last().Caption.contains(U("40101 与本地数据类型不符"))) << prompter.Last().Caption.toStdString();
}

} // namespace
