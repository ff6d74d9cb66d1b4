/*
 * Drives the communication log through the real main window, with a fake transport answering in
 * place of a serial port. Traffic goes from a download, or straight from Record, into the form's
 * LogModel, and the log window's text document follows it, one block per row. The tests therefore
 * compare model and document side by side. Rows reach an open window through the event loop, so a
 * test that adds rows runs processEvents before it looks at the document or the scroll bar.
 */
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <QWheelEvent>

#include "FakeTransport.h"
#include "Gbk.h"
#include "MainWindowFixture.h"
#include "TFormLog.h"
#include "Tr.h"
#include "TrafficLogModel.h"

namespace {

// The port is already open and answers OK, so a click on the download button runs through to its
// closing message before click() returns.
class LogWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        transport = std::make_unique<FakeTransport>();
        MainWindowTest::SetUp();
        fake().IsOpen = true;
        fake().Default = {{1, "OK\r\n"}};
    }
    // The static cast holds only because SetUp puts a FakeTransport into transport; a test that
    // replaces it with another type must not call this.
    FakeTransport& fake() { return static_cast<FakeTransport&>(*transport); }

    QString Row(int row) const
    {
        // Cuts the first 12 characters, the part before the direction word, so that expected rows
        // can be written as fixed texts.
        return form->LogModel->data(form->LogModel->index(row), Qt::DisplayRole).toString().mid(12);
    }
};

TEST_F(LogWindowTest, DownloadIsLoggedAndShownAsTextOrHexAndSaved)
{
    QTemporaryDir dir;
    // ProjectPath holds bytes, not a QString, hence encodeName. Only the directory matters here:
    // the save dialog is expected to start there.
    project->ProjectPath = QFile::encodeName(dir.filePath(U("项目.cloud2"))).toStdString();
    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.EditPsw->setText(U("k3y"));
    form->ui.ButtonDownload->click();
    ASSERT_EQ(prompter.Last().Text, U("下载成功！"));

    form->ui.ButtonLog->click();
    EXPECT_TRUE(form->FormLog->isVisible());
    EXPECT_FALSE(form->FormLog->isModal());
    ASSERT_EQ(form->LogModel->rowCount(), 14);  // 7 sendings, 7 answers
    // Control characters are shown as escapes: the row ends in a visible backslash r, backslash n,
    // and stays on one line.
    EXPECT_EQ(Row(0), U("  发送  AT+CLRVAR?\\r\\n"));
    EXPECT_EQ(Row(1), U("  接收  OK\\r\\n"));
    EXPECT_TRUE(Row(2).endsWith(U(",***,20\\r\\n"))) << Row(2).toStdString();

    // In hex the same answer reads byte by byte: O is 4F, K is 4B, then 0D 0A for the line end.
    form->FormLog->CheckHex->click();
    EXPECT_EQ(Row(1), U("  接收  4F 4B 0D 0A"));
    QTextDocument* shown = form->FormLog->MemoLog->document();
    EXPECT_EQ(shown->blockCount(), 14);
    EXPECT_EQ(shown->findBlockByNumber(1).text().mid(12), Row(1));
    form->FormLog->CheckHex->click();
    // The key shows in the log when the communication tab shows it.
    form->ui.CheckShowPsw->click();
    EXPECT_TRUE(Row(2).endsWith(U(",k3y,20\\r\\n"))) << Row(2).toStdString();
    // Masks the key again before saving: the file takes the rendering on screen, and its third
    // line is expected to hold *** and not k3y.
    form->ui.CheckShowPsw->click();

    const QString saved = dir.filePath(U("日志.txt"));
    prompter.FileAnswers.push_back(saved);
    form->FormLog->ButtonSaveLog->click();
    EXPECT_EQ(prompter.LastSetup.Directory, dir.path());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The rows' own line ends are written as escapes, so each newline in the file closes one row.
    // SkipEmptyParts drops the empty piece after the last one.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0].mid(12), Row(0));
    EXPECT_TRUE(lines[2].endsWith(U(",***,20\\r\\n")));

    form->FormLog->ButtonClear->click();
    EXPECT_EQ(form->LogModel->rowCount(), 0);
}

// The log's lines are kept from the first one on: a log window opened before
// anything went over the port shows an empty log, then what comes.
TEST_F(LogWindowTest, OpenedBeforeAnyTrafficShowsWhatComesAfter)
{
    // With no entries, switching the rendering and clearing must also work and leave zero rows.
    EXPECT_EQ(form->LogModel->Text(), "");
    form->LogModel->SetHex(true);
    form->LogModel->SetHex(false);
    form->LogModel->Clear();
    EXPECT_EQ(form->LogModel->rowCount(), 0);

    form->ui.NLog->trigger();
    ASSERT_TRUE(form->FormLog && form->FormLog->isVisible());
    QTextDocument* shown = form->FormLog->MemoLog->document();
    // Asked with isEmpty, as an empty QTextDocument still has one block. The first row has to fill
    // that block: 14 rows make 14 blocks, not 15.
    EXPECT_TRUE(shown->isEmpty());

    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.ButtonDownload->click();
    ASSERT_EQ(prompter.Last().Text, U("下载成功！"));
    QCoreApplication::processEvents();  // the rows join the shown document
    ASSERT_EQ(form->LogModel->rowCount(), 14);
    // The rows are added to the document already on show; it is not exchanged for a new one, so
    // the pointer taken earlier still holds.
    EXPECT_EQ(shown, form->FormLog->MemoLog->document());
    EXPECT_EQ(shown->blockCount(), 14);
    EXPECT_EQ(shown->findBlockByNumber(0).text().mid(12), U("  发送  AT+CLRVAR?\\r\\n"));
}

TEST_F(LogWindowTest, FollowsTheEndUnlessScrolledUp)
{
    form->ui.ButtonLog->click();
    QScrollBar* bar = form->FormLog->MemoLog->verticalScrollBar();
    const auto add = [&](int n) {
        for (int i = 0; i < n; ++i)
            form->LogModel->Record({i, LogEntry::Direction::Received, "OK\r\n", {}});
        QApplication::processEvents();
    };
    add(300);
    // Without something to scroll, value and maximum would both be 0 and the checks below would
    // pass for nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(10);  // the user scrolls up
    add(100);
    EXPECT_EQ(bar->value(), 10);

    bar->setValue(bar->maximum());  // and back to the end
    add(100);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(form->LogModel->rowCount(), 500);
}

// While a download runs, input to the main window is held off, but the log
// window takes it: a reader can scroll back.
TEST_F(LogWindowTest, TakesInputWhileADownloadRuns)
{
    // Recorded before the window opens, so it has to load these rows from the model and start at
    // the end.
    for (int i = 0; i < 300; ++i)
        form->LogModel->Record({i, LogEntry::Direction::Received, "OK\r\n", {}});
    form->ui.ButtonLog->click();
    QApplication::processEvents();
    QScrollBar* bar = form->FormLog->MemoLog->verticalScrollBar();
    ASSERT_EQ(bar->value(), bar->maximum());
    const auto wheelUp = [](QWidget* target) {
        // One wheel notch upwards (120), sent to the viewport, which is where a scroll area
        // receives its wheel events. sendEvent passes the application's event filters as real
        // input does.
        QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    };
    bool busy = false;
    // The fake waiter calls this while the download waits, which is the moment to act as the user.
    // The flag lets the wheel turn once only, and the assertion after the click proves that it
    // turned at all.
    waiter.OnSleep = [&] {
        if (busy || !form->Busy())
            return;
        busy = true;
        wheelUp(form->FormLog->MemoLog->viewport());
    };
    form->ui.ButtonDownload->click();
    ASSERT_TRUE(busy);
    EXPECT_LT(bar->value(), bar->maximum());
}

// The log keeps the lines it shows: every rendering, hex or text, the key masked
// or shown, comes from them, for bytes of every kind.
TEST_F(LogWindowTest, EveryRenderingComesFromTheShownLines)
{
    const std::string address = "AT+DSCADDR@iot.example.com,1883,dev01,s3cr,20\r\n";
    KeyFinder keys;
    // Rows chosen to be hard to render: zero bytes, GBK text, bytes that are not plain text,
    // backslashes that look like escapes, and a command holding a key. The explicit lengths matter
    // for the zero bytes, at which a plain C string would end.
    const std::vector<LogEntry> entries = {
        {1, LogEntry::Direction::Sent, "AT+CLRVAR?\r\n", {}},
        {2, LogEntry::Direction::Received, std::string("\0\0OK\r\n", 6), {}},
        {3, LogEntry::Direction::Sent, "AT+SETVAR@1," + ToGbk(U("温度")).Bytes() + ",1\r\n", {}},
        {4, LogEntry::Direction::Received, std::string("\x81 \xFF\x7F\x1B\xA2\xA0", 7), {}},
        {5, LogEntry::Direction::Sent, "C:\\r\\x41", {}},
        {6, LogEntry::Direction::Sent, address, keys.Feed(address)},
    };
    // half of them shown, half still waiting for the events when the rendering changes
    for (size_t i = 0; i < entries.size(); ++i) {
        form->LogModel->Record(entries[i]);
        // 6 / 2 = 3, so the window opens with rows 0 to 3 recorded; rows 4 and 5 are recorded
        // afterwards with no events run.
        if (i == entries.size() / 2) {
            form->ui.ButtonLog->click();
            QApplication::processEvents();
        }
    }
    const QTextDocument* shown = form->FormLog->MemoLog->document();
    // Goes through the four combinations and back to the first, changing one setting at each step.
    for (const auto& [hex, secrets] : {std::pair{true, false}, {true, true}, {false, true}, {false, false}, {true, false}}) {
        form->LogModel->SetHex(hex);
        form->LogModel->SetShowSecrets(secrets);
        // No processEvents before this: a change of rendering must bring the document up to date
        // at once, waiting rows included, without losing or doubling one.
        ASSERT_EQ(shown->blockCount(), static_cast<int>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            const QString line = Tr(LogLine(entries[i], form->LogModel->View()));
            EXPECT_EQ(shown->findBlockByNumber(static_cast<int>(i)).text(), line) << hex << secrets << i;
            EXPECT_EQ(form->LogModel->data(form->LogModel->index(static_cast<int>(i)), Qt::DisplayRole), line);
        }
    }
}

// A full log drops its oldest entries, in the model and in the open window alike.
TEST_F(LogWindowTest, KeepsTheLastEntriesUpToItsCapacity)
{
    form->ui.ButtonLog->click();
    TrafficLogModel& log = *form->LogModel;
    // One entry more than capacity and slack together, which makes the log cut back to Capacity.
    // Entry i carries i as its time and text, so the oldest one left is total - Capacity, that is
    // Slack + 1, and entries 0 to Slack are gone.
    const size_t total = TrafficLogModel::Capacity + TrafficLogModel::Slack + 1;
    for (size_t i = 0; i < total; ++i)
        log.Record({static_cast<int64_t>(i), LogEntry::Direction::Sent, std::to_string(i), {}});
    QApplication::processEvents();
    ASSERT_EQ(log.rowCount(), static_cast<int>(TrafficLogModel::Capacity));
    const QString first = Tr(LogLine({static_cast<int64_t>(total - TrafficLogModel::Capacity),
                                                          LogEntry::Direction::Sent, std::to_string(total - TrafficLogModel::Capacity), {}},
                                                         log.View()));
    EXPECT_EQ(log.data(log.index(0), Qt::DisplayRole).toString(), first);
    const QTextDocument* shown = form->FormLog->MemoLog->document();
    EXPECT_EQ(shown->blockCount(), log.rowCount());
    EXPECT_EQ(shown->firstBlock().text(), first);
    EXPECT_EQ(shown->lastBlock().text(), log.data(log.index(log.rowCount() - 1), Qt::DisplayRole).toString());
}

} // namespace
