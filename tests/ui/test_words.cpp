/*
 * Checks the wording the user sees in three places: the progress text of a download, the summary
 * of faulty rows in a pasted or imported table, and the message boxes. The first two compare
 * finished strings, in Chinese and partly in English, so a change of wording must be made here as
 * well. The box test drives real modal boxes through timers and therefore needs a running
 * QApplication.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>

#include <QRegularExpression>
#include <QTest>

#include "DownloadPace.h"
#include "Language.h"
#include "QtPrompter.h"
#include "RowProblemWords.h"
#include "SheetRows.h"

namespace {

TEST(DownloadPaceTest, SaysWhichCommandOfHowManyAndTheTimeLeft)
{
    struct Case {
        int accepted, total;
        qint64 elapsedMs;
        const char* text;
    };
    // The time left is the average so far times the commands to come: 15 in 15000 ms is one second
    // each, and 232 remain, so 3 minutes 52 seconds. With none accepted there is no average and no
    // time is shown. One command at 100 ms still reads as 1 second, not 0, and at the end the
    // number stays 247 instead of 248.
    const Case cases[] = {
        {0, 247, 0, "第 1/247 条"},
        {15, 247, 15000, "第 16/247 条，剩余约 3 分 52 秒"},
        {10, 20, 5000, "第 11/20 条，剩余约 5 秒"},
        {246, 247, 24600, "第 247/247 条，剩余约 1 秒"},
        {247, 247, 24700, "第 247/247 条"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadPace::Text(c.accepted, c.total, c.elapsedMs), QString::fromUtf8(c.text)) << c.text;

    // The bar shows it from the start, one step per accepted command.
    QProgressBar bar;
    DownloadPace pace(bar, 3);
    EXPECT_TRUE(bar.isTextVisible());
    pace.Step(0);
    EXPECT_EQ(bar.format(), QString::fromUtf8("第 1/3 条"));
    // Step takes a percentage. One of three commands arrives as 33, and 33 * 3 / 100 is just under
    // 1, so cutting it off would still say command 1. The time depends on the real clock, so only
    // the start of the text is compared.
    pace.Step(33);
    EXPECT_TRUE(bar.format().startsWith(QString::fromUtf8("第 2/3 条，剩余约 "))) << bar.format().toStdString();
    EXPECT_EQ(bar.value(), 33);
}

TEST(RowProblemWordsTest, CountTheRowsAndNameTheTypesTaken)
{
    SheetImport import;
    import.Problems = {{3, "本地数据类型", CoreText("无法识别“浮点”")}, {3, "变量名称", CoreText("不允许为空")},
                       {9, "变量地址", CoreText("不允许为空")}};
    import.UnknownType = true;
    // Three problems but two rows: row 3 has two of them and counts once. The count goes in before
    // the closing colon.
    EXPECT_EQ(RowProblemHeadline(QString::fromUtf8("粘贴失败，没有变量被粘贴："), import),
              QString::fromUtf8("粘贴失败，没有变量被粘贴（共 2 行有误）："));
    const QString details = RowProblemDetails(import);
    EXPECT_TRUE(details.startsWith(QString::fromUtf8("第 3 行，本地数据类型："))) << details.toStdString();
    EXPECT_TRUE(details.contains(QString::fromUtf8("本地数据类型可以是：位变量、线圈、无符号16位、"))) << details.toStdString();

    // Without a type problem no list of types; a problem of the whole table counts no row.
    import.Problems = {{0, "变量名称", CoreText("缺少此列")}};
    import.UnknownType = false;
    // Row 0 stands for the whole table, so the headline stays as given, without a count.
    EXPECT_EQ(RowProblemHeadline(QString::fromUtf8("有错误："), import), QString::fromUtf8("有错误："));
    EXPECT_FALSE(RowProblemDetails(import).contains(QString::fromUtf8("可以是")));

    // In English: one row counted as one, and the types by the words the English list shows.
    ASSERT_TRUE(InstallLanguage(*qApp, Language::English));
    import.Problems = {{3, "Type", Verbatim("?")}};
    import.UnknownType = true;
    EXPECT_EQ(RowProblemHeadline(QStringLiteral("Paste failed:"), import), QStringLiteral("Paste failed (1 row with errors):"));
    EXPECT_TRUE(RowProblemDetails(import).contains(QStringLiteral("may be: bit, coil, unsigned 16, unsigned 16-bit, ")))
        << RowProblemDetails(import).toStdString();
    // Only the part after the marker is examined, so the checks below apply to the list of types
    // alone.
    const QString hint = RowProblemDetails(import).section(QStringLiteral("may be: "), 1);
    EXPECT_FALSE(hint.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")))) << hint.toStdString();
    EXPECT_TRUE(hint.endsWith(QStringLiteral("signed 32-bit\n"))) << hint.toStdString();
    // The language belongs to the shared application, so it is set back for the tests that follow.
    InstallLanguage(*qApp, Language::Chinese);
}

TEST(QtPrompterTest, BoxTextsCanBeSelectedAndCopied)
{
    QtPrompter prompter;
    Qt::TextInteractionFlags flags;
    // Message does not return until its box is closed. The timer is queued beforehand and fires
    // inside the box's own event loop, where it reads the flags and closes the box; without accept
    // the test would wait forever.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        flags = box->textInteractionFlags();
        box->accept();
    });
    prompter.Message(QStringLiteral("x"));
    EXPECT_TRUE(flags & Qt::TextSelectableByMouse);
    EXPECT_TRUE(flags & Qt::TextSelectableByKeyboard);

    // A short text: the box is still as wide as its caption and the title bar's buttons.
    int width = 0, wanted = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        wanted = box->fontMetrics().horizontalAdvance(box->windowTitle()) + QtPrompter::CaptionRoom;
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The text is one letter and the caption is longer, so a box sized by its text alone would be
    // too narrow for the caption.
    prompter.Error(QStringLiteral("x"), QString::fromUtf8("线性换算错误！"));
    EXPECT_GE(width, wanted);
}

} // namespace
