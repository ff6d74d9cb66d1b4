/*
 * Checks that windows fit the screen, in three stages. Plain geometry functions are tested with
 * fixed numbers first. The main window is then tested in child processes, because screen and scale
 * have to be set before the application starts: a parent test launches this same executable once
 * per combination, and an environment variable lets the child test run. Last, the labels in the
 * variable dialog's scaling group are checked against the boxes beside them.
 */
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "AppSetup.h"
#include "MainWindowFixture.h"
#include "Messages.h"
#include "ScreenFit.h"
#include "TFormLog.h"
#include "TFormVar.h"

namespace {

TEST(ScreenFitTest, SizesAndPlacesWithinTheScreensRoom)
{
    EXPECT_EQ(FitSize({721, 607}, {1600, 970}), QSize(721, 607));
    EXPECT_EQ(FitSize({721, 607}, {800, 470}), QSize(721, 470));
    EXPECT_EQ(FitSize({721, 607}, {683, 354}), QSize(683, 354));
    const QRect screen(0, 0, 800, 500);
    // The window moves just far enough to lie inside. From (300, 100) the largest possible corner
    // is 800 - 721 = 79 and 500 - 470 = 30.
    EXPECT_EQ(PlaceInside({40, -50}, {721, 470}, screen), QPoint(40, 0));
    EXPECT_EQ(PlaceInside({300, 100}, {721, 470}, screen), QPoint(79, 30));
    EXPECT_EQ(PlaceInside({-20, 10}, {900, 600}, screen), QPoint(0, 0)) << "too large: from the top left";
    // Whole device pixels at 150 %, 125 % and 200 %.
    EXPECT_EQ(WholePixels(233, 1.5), 234);
    // The result is the next length that covers whole device pixels. At 1.5, 233 gives 349.5 and
    // moves up to 234, which is 351. At 1.25, 10 gives 12.5 and 11 gives 13.75, so 12 with exactly
    // 15 is the answer.
    EXPECT_EQ(WholePixels(234, 1.5), 234);
    EXPECT_EQ(WholePixels(10, 1.25), 12);
    EXPECT_EQ(WholePixels(5, 2.0), 5);

    // The log window beside the main window: on the roomier side, narrowed down
    // to 400, else the main window moved over, else below, else clear of the buttons.
    struct Case {
        // The label appears in failure messages. Besides the log's rectangle, a case states where
        // the owner ends up, since one way of making room moves it.
        const char* what;
        QRect owner;
        QRect expected;
        QPoint ownerAt;
    };
    const QSize log(500, 300);
    const QRect wide(0, 0, 1600, 1000);
    const QRect buttons(440, 716, 330, 130);  // the owner at (400, 300)
    // The gap is 8. Right starts at 721 + 8 = 729. In the narrowed case the right side offers 1600
    // - 1159 = 441, more than the 422 on the left and at least 400. The moved owner leaves 292 on
    // both sides, so the log takes 1100 to 1600 and the owner goes to 1100 - 8 - 1000 = 92. Below
    // starts at 607 + 8 = 615.
    const Case cases[] = {
        {"right", QRect(0, 0, 721, 607), QRect(729, 0, 500, 300), QPoint(0, 0)},
        {"left", QRect(800, 100, 721, 607), QRect(292, 100, 500, 300), QPoint(800, 100)},
        {"narrowed on the roomier side", QRect(430, 0, 721, 607), QRect(1159, 0, 441, 300), QPoint(430, 0)},
        {"the owner moved over", QRect(300, 0, 1000, 607), QRect(1100, 0, 500, 300), QPoint(92, 0)},
        {"below", QRect(300, 0, 1300, 607), QRect(300, 615, 500, 300), QPoint(300, 0)},
        {"over, above the buttons", QRect(400, 300, 1300, 700), QRect(400, 300, 500, 300), QPoint(400, 300)},
    };
    for (const Case& c : cases) {
        const CompanionPlace place = PlaceCompanion(c.owner, log, 400, buttons, wide, 8);
        EXPECT_EQ(place.Window, c.expected) << c.what;
        EXPECT_EQ(place.Owner, c.ownerAt) << c.what;
    }
    // A screen the owner fills: the log ends above the buttons, or starts below them.
    const QRect low(0, 0, 1000, 700);
    const QRect ownerLow(0, 0, 1000, 700);
    // The buttons start at 400, so the log is cut to 400 - 8 = 392. In the next case they end at
    // 40 + 130 = 170, and the log starts at 178.
    const CompanionPlace over = PlaceCompanion(ownerLow, QSize(500, 600), 400, QRect(40, 400, 330, 130), low, 8);
    EXPECT_EQ(over.Window, QRect(0, 0, 500, 392));
    const CompanionPlace under = PlaceCompanion(ownerLow, log, 400, QRect(40, 40, 330, 130), low, 8);
    EXPECT_EQ(under.Window, QRect(0, 178, 500, 300));
}

// Run by FitAtEveryScaleTest in a process of its own, with the screen and scale it sets.
TEST_F(MainWindowTest, FitChild)
{
    // In an ordinary run the screen and scale are not the ones this test expects, so it skips
    // itself unless the parent has set the variable.
    if (qEnvironmentVariableIsEmpty("DTU_FIT_CHILD"))
        GTEST_SKIP() << "run through FitAtEveryScaleTest";
    // The program's own font, whose height sets the controls' room.
    QApplication::setFont(ChineseFont(QApplication::font()));
    form = std::make_unique<TFormMain>(*project, prompter, *transport, waiter);
    form->SetEditors(formNew, formModify);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Fitted again once the frame is known, a moment after the window is shown.
    const QRect available = form->screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(form->frameGeometry()); }, 2000))
        << "frame beyond the screen";
    EXPECT_LE(form->minimumSizeHint().width(), available.width());
    EXPECT_LE(form->minimumSizeHint().height(), available.height());
    EXPECT_LE(form->centralWidget()->minimumWidth(), available.width());

    // Where the default size fits, the pages do not scroll.
    const bool roomy = available.height() >= 640;
    // Sizes are in logical pixels: a screen 1000 high has at most 500 at scale 2, and there scroll
    // bars are allowed.
    for (int index : {0, 1}) {
        form->ui.PageControl1->setCurrentIndex(index);
        // The page just made current gets its layout through pending events, so its scroll bars
        // are read only after these have run.
        QApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(form->ui.PageControl1->currentWidget());
        ASSERT_NE(area, nullptr);
        if (roomy) {
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << index << " " << area->width() << "x" << area->height();
            EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << index;
        }
    }

    // Every control of the communication page can be brought into view and clicked.
    form->ui.PageControl1->setCurrentIndex(1);
    auto* page = qobject_cast<QScrollArea*>(form->ui.PageControl1->currentWidget());
    ASSERT_NE(page, nullptr);
    page->ensureWidgetVisible(form->ui.ButtonDownload);
    QApplication::processEvents();
    const QRect button(form->ui.ButtonDownload->mapTo(form.get(), QPoint()), form->ui.ButtonDownload->size());
    EXPECT_TRUE(form->rect().contains(button));
    // Lying inside the window is not enough, because the scroll area clips its content. The button
    // must also be fully within the viewport.
    EXPECT_TRUE(page->viewport()->rect().contains(
        QRect(form->ui.ButtonDownload->mapTo(page->viewport(), QPoint()), form->ui.ButtonDownload->size())));
    // No port is open, so the message about the closed port proves that the click reached the
    // button's handler.
    QTest::mouseClick(form->ui.ButtonDownload, Qt::LeftButton);
    ASSERT_FALSE(prompter.Log.empty());
    EXPECT_EQ(prompter.Last().Text, QString::fromUtf8(DeviceText::PortClosed));

    // The list page's buttons too.
    form->ui.PageControl1->setCurrentIndex(0);
    auto* list = qobject_cast<QScrollArea*>(form->ui.PageControl1->currentWidget());
    ASSERT_NE(list, nullptr);
    list->ensureWidgetVisible(form->ui.ButtonDel);
    QApplication::processEvents();
    EXPECT_TRUE(list->viewport()->rect().contains(
        QRect(form->ui.ButtonDel->mapTo(list->viewport(), QPoint()), form->ui.ButtonDel->size())));

    // Ctrl+L: the log beside the window, covering at most a tenth of it where the
    // screen is wide, and never the device buttons.
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(form->FormLog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->FormLog));
    // Gives the log window a moment to settle in its place before the frames are compared.
    QTest::qWait(50);
    const QRect main = form->frameGeometry();
    const QRect log = form->FormLog->frameGeometry();
    // Windows that do not overlap give an empty rectangle, and the share becomes 0.
    const QRect covered = main & log;
    const double share = double(covered.width()) * covered.height() / (double(main.width()) * main.height());
    if (available.width() >= 1600 && qgetenv("QT_SCALE_FACTOR") == "1") {
        EXPECT_LE(share, 0.1) << "main " << main.x() << "," << main.y() << " " << main.width() << "x" << main.height();
    }
    EXPECT_TRUE(available.contains(log)) << log.x() << "," << log.y() << " " << log.width() << "x" << log.height();
    for (QWidget* device : {static_cast<QWidget*>(form->ui.Button1), static_cast<QWidget*>(form->ui.ButtonDownload),
                            static_cast<QWidget*>(form->ui.ButtonReadVer)})
        EXPECT_FALSE(log.intersects(QRect(device->mapToGlobal(QPoint()), device->size())))
            << device->metaObject()->className() << " covered, share " << share;
    form->FormLog->close();

    // Maximised, the reply area takes the communication page's room.
    form->showMaximized();
    QTest::qWait(50);
    form->ui.PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    // Height beyond PageHeight must go to the reply area on top of its 57: a page 100 taller
    // expects 157 or 158.
    if (form->ui.TabSheet3->height() > TFormMain::PageHeight) {
        // Give or take the pixel that puts its frame on whole device pixels.
        const int room = 57 + form->ui.TabSheet3->height() - TFormMain::PageHeight;
        EXPECT_GE(form->ui.RichEdit1->height(), room);
        EXPECT_LE(form->ui.RichEdit1->height(), room + 1);
    }
    EXPECT_LE(form->ui.ProgressBar1->geometry().bottom(), form->ui.TabSheet3->height());
}

TEST(FitAtEveryScaleTest, WindowFitsAndEveryControlIsReachable)
{
    for (const char* screen : {"1600x1000", "1366x768"}) {
        for (const char* scale : {"1", "1.5", "2"}) {
            QProcess child;
            // Starts from the parent's environment, so paths and other settings the child needs
            // are kept.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DTU_FIT_CHILD"), QStringLiteral("1"));
            env.insert(QStringLiteral("DTU_TEST_SCREEN"), QString::fromLatin1(screen));
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            child.setProcessEnvironment(env);
            // Both output streams are read as one, so a failure message shows everything the child
            // printed.
            child.setProcessChannelMode(QProcess::MergedChannels);
            // The filter picks the child test alone, so the child does not run this test and start
            // further processes.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MainWindowTest.FitChild")});
            // Also false when the child could not start or takes longer than a minute.
            ASSERT_TRUE(child.waitForFinished(60000));
            const QString output = QString::fromLocal8Bit(child.readAll());
            EXPECT_EQ(child.exitCode(), 0) << screen << " at " << scale << "\n" << output.toStdString();
            // A skipped test exits with 0 too. The count of one passed test shows that the child
            // really ran its checks.
            EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << screen << " at " << scale;
        }
    }
}

} // namespace

namespace {

TEST(EditorLayoutTest, ScalingLabelsStandOnTheirBoxesMiddleLines)
{
    // The font belongs to the whole application, so it is put back at the end for the tests that
    // follow.
    const QFont saved = QApplication::font();
    QApplication::setFont(ChineseFont(saved));
    Project project;
    FakePrompter prompter;
    for (TFormVar::Mode mode : {TFormVar::Mode::New, TFormVar::Mode::Modify}) {
        TFormVar form(project, prompter, mode);
        const QList<QLabel*> labels = form.GroupBoxmagnify->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 5);
        for (const QLabel* label : labels) {
            // A label passes if at least one of the five boxes has the same vertical centre and
            // starts further right.
            bool onALine = false;
            for (const QWidget* box : {static_cast<QWidget*>(form.EditInMin), static_cast<QWidget*>(form.EditInMax),
                                       static_cast<QWidget*>(form.EditOutMin), static_cast<QWidget*>(form.EditOutMax),
                                       static_cast<QWidget*>(form.ComboBoxVtype2)})
                onALine = onALine || (box->geometry().center().y() == label->geometry().center().y()
                                      && box->x() > label->x());
            EXPECT_TRUE(onALine) << label->text().toStdString();
        }
    }
    QApplication::setFont(saved);
}

} // namespace
