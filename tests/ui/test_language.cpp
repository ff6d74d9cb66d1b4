// The window in English: every text translated and none cut off; what other
// programs read the same in both languages; the choice of language kept.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTemporaryDir>

#include <numeric>
#include <vector>

#include "AppSetup.h"
#include "CloudDefaults.h"
#include "FakeTransport.h"
#include "Language.h"
#include "MainWindowFixture.h"
#include "TFormLog.h"
#include "TFormSeries.h"
#include "TFormVar.h"
#include "TableRows.h"
#include "Tr.h"

namespace {

const QRegularExpression Chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));

// English for one test, installed as the program installs it: the window's
// translation and the core's hook alike, in the program's font.
class English {
public:
    English() : font_(QApplication::font())
    {
        EXPECT_TRUE(InstallLanguage(*qApp, Language::English));
        QApplication::setFont(ChineseFont(font_));
    }
    ~English()
    {
        QApplication::setFont(font_);
        InstallLanguage(*qApp, Language::Chinese);
    }

private:
    QFont font_;
};

void CollectMenu(const QMenu* menu, QStringList& texts)
{
    for (const QAction* action : menu->actions()) {
        texts << action->text();
        if (action->menu())
            CollectMenu(action->menu(), texts);
    }
}

// Texts of a window that are still Chinese, and texts that do not fit their widget.
void CheckWindow(QWidget& window, QStringList& untranslated, QStringList& cut)
{
    QStringList texts{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        texts << label->text();
        // Labels stand at fixed places: one must not run into a box beside it.
        const QRect at = label->geometry().adjusted(0, 0, label->sizeHint().width() - label->width(), 0);
        for (const QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != label && !other->isHidden() && !qobject_cast<const QLabel*>(other) &&
                at.intersects(other->geometry()))
                cut << label->text() + QStringLiteral(" / ") + other->metaObject()->className();
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        texts << button->text();
        // A push button's size hint has a floor of its own; its text needs its
        // advance and the frame's margins.
        const int needed = qobject_cast<const QPushButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                               : button->sizeHint().width();
        if (needed > button->width())
            cut << button->text();
    }
    for (const QComboBox* box : window.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
            // The text beside the drop-down arrow.
            const int needed = box->fontMetrics().horizontalAdvance(box->itemText(i)) +
                               box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
            if (!box->isEditable() && needed > box->width())
                cut << box->itemText(i);
        }
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        texts << box->title();
    for (const QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            texts << bar->tabText(i);
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        texts << edit->placeholderText();
    for (const QHeaderView* header : window.findChildren<QHeaderView*>())
        for (int i = 0; header->model() && i < header->count(); ++i)
            texts << header->model()->headerData(i, header->orientation()).toString();
    if (auto* main = qobject_cast<QMainWindow*>(&window))
        for (const QAction* action : main->menuBar()->actions()) {
            texts << action->text();
            if (action->menu())
                CollectMenu(action->menu(), texts);
        }
    for (const QString& text : texts)
        if (text.contains(Chinese) && text != QStringLiteral("中文"))  // the language named in itself
            untranslated << text;
}

class LanguageTest : public MainWindowTest {};

TEST_F(LanguageTest, WindowAndDialogsFitTheirTextsAndEnglishShowsNoChinese)
{
    // Chinese first: the layout's own measure of what fits.
    for (const bool inEnglish : {false, true}) {
        std::optional<English> english;
        if (inEnglish)
            english.emplace();
        TFormMain main(*project, prompter, *transport, waiter, nullptr, TFormMain::CommunicationPage::AtStart);
        TFormVar dialogNew(*project, prompter, TFormVar::Mode::New, &main);
        TFormVar dialogModify(*project, prompter, TFormVar::Mode::Modify, &main);
        TFormSeries series(*project, &main);
        VarRecord base;
        base.SetDataType(1);
        series.Start(base, false);
        main.ui.ButtonLog->click();
        main.show();
        dialogNew.show();
        dialogModify.show();
        series.show();
        QApplication::processEvents();
        for (QWidget* window : std::initializer_list<QWidget*>{&main, &dialogNew, &dialogModify, &series, main.FormLog}) {
            QStringList untranslated, cut;
            CheckWindow(*window, untranslated, cut);
            if (inEnglish) {
                EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral(" | ")).toStdString();
            }
            EXPECT_TRUE(cut.isEmpty()) << inEnglish << " " << cut.join(QStringLiteral(" | ")).toStdString();
        }
        if (inEnglish) {
            EXPECT_EQ(main.windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("QLM K70-4GX&Y cloud gateway & QLM PX&PY&PZ cloud PLC configuration"));
        }
    }
}

// The file dialogs' titles and filters, asked for in English (and cancelled).
TEST_F(LanguageTest, FileDialogsAskInEnglish)
{
    English english;
    for (QAction* action : {form->ui.NOpen, form->ui.NSaveas, form->ui.NExport, form->ui.NImportTable, form->ui.NExportTable,
                            form->ui.NNew}) {
        prompter.LastSetup = {};
        action->trigger();
        const QString asked = prompter.LastSetup.Title + QLatin1Char('|') + prompter.LastSetup.Filter;
        EXPECT_FALSE(prompter.LastSetup.Title.isEmpty()) << action->text().toStdString();
        EXPECT_FALSE(asked.contains(Chinese)) << asked.toStdString();
    }
}

// The cloud sheet is read by the cloud platform: its every part the same bytes
// whichever language the window speaks (the file's creation time aside).
TEST_F(LanguageTest, CloudSheetIsTheSameInBothLanguages)
{
    AddVariable(1, 5, "\xce\xc2\xb6\xc8");  // 温度 in GBK
    AddVariable(0, 3, "M3");
    QTemporaryDir dir;
    // Every part of the workbook but its creation time, unpacked by a reader of
    // its own (Python's zipfile), one "name size crc" line each.
    const auto exportTo = [&](const QString& name) {
        prompter.FileAnswers = {dir.filePath(name)};
        form->ui.NExport->trigger();
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, zipfile\n"
                                     "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                     "    if i.filename != 'docProps/core.xml': print(i.filename, i.file_size, i.CRC)"),
                      dir.filePath(name)});
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0);
        return python.readAllStandardOutput().toStdString();
    };
    const std::string chinese = exportTo(QStringLiteral("zh.xlsx"));
    std::string english;
    {
        English language;
        english = exportTo(QStringLiteral("en.xlsx"));
    }
    EXPECT_NE(chinese.find("xl/sharedStrings.xml"), std::string::npos) << chinese;
    EXPECT_EQ(english, chinese);
}

// What the English window's list shows, typed into a table, imports as the
// records it shows: the import takes the English captions and words, of the
// rows made in the window and of the rows Open makes alike.
TEST_F(LanguageTest, EnglishListTextsImportAsTheirRecords)
{
    for (unsigned type = 0; type < 5; ++type) {
        VarRecord& r = project->VarTable[project->VarCount++];
        r.SetDataType(type);
        r.SetAddr(static_cast<uint16_t>(2 * type));
        r.SetText(VarRecord::VarNameField, Gbk("v" + std::to_string(type)));
        r.SetText(VarRecord::PartNameField, Gbk("D" + std::to_string(type)));
        r.SetWritable(type % 2);
        r.SetSafe(type % 2);
        r.SetStore(type / 2 % 2);
        r.SetText(VarRecord::PeriodField, Gbk("7"));
        r.SetMagnify(type >= 3);
        for (const TextField field : {VarRecord::InMinField, VarRecord::InMaxField, VarRecord::OutMinField,
                                      VarRecord::OutMaxField})
            r.SetText(field, Gbk("10"));
        r.SetOutType(type == 4);
    }
    QTemporaryDir dir;
    project->ProjectPath = dir.filePath(QStringLiteral("p.cloud2")).toStdString();
    ASSERT_TRUE(WriteProjectFile(*project).Ok());
    prompter.FileAnswers = {dir.filePath(QStringLiteral("p.cloud2"))};
    form->ui.NOpen->trigger();  // Open's rows
    AddVariable(1, 20, "new");  // a row of the window's own

    // The list typed into a table, header line first.
    const auto listed = [&] {
        std::vector<TableRow> rows(1);
        for (int c = 0; c < ListColumnCount; ++c)
            rows[0].Cells.push_back(ToGbk(form->ListModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
        for (int r = 0; r < Rows(); ++r) {
            rows.push_back({});
            rows.back().Number = r + 2;
            for (int c = 0; c < ListColumnCount; ++c)
                rows.back().Cells.push_back(
                    ToGbk(form->ListModel->data(form->ListModel->index(r, c), Qt::DisplayRole).toString()));
        }
        return rows;
    };
    const TableRowsResult chinese = ParseTableRows(listed(), true, Project(), TableMode::Replace);
    ASSERT_TRUE(chinese.Ok());
    ASSERT_EQ(chinese.Records.size(), 6u);
    English english;
    const std::vector<TableRow> rows = listed();
    for (int c = 0; c < ListColumnCount; ++c)
        EXPECT_EQ(rows[0].Cells[static_cast<size_t>(c)].Bytes(), EnglishColumnName(c));
    const TableRowsResult read = ParseTableRows(rows, true, Project(), TableMode::Replace);
    ASSERT_TRUE(read.Ok()) << read.Problems.front().Row << " " << read.Problems.front().Column;
    ASSERT_EQ(read.Records.size(), chinese.Records.size());
    for (size_t i = 0; i < read.Records.size(); ++i)
        EXPECT_EQ(TableRowTexts(read.Records[i]), TableRowTexts(chinese.Records[i])) << i;
}

// English counts: a form for one and one for many, in the steps' names and the
// filter's count alike.
TEST_F(LanguageTest, CountedTextsReadRightForOneAndForMany)
{
    English english;
    struct Case {
        int rows;
        const char* step;
        const char* shown;
    };
    const Case cases[] = {
        {1, "Cut 1 variable", "Showing 1 / 1 variable"},
        {2, "Cut 2 variables", "Showing 2 / 2 variables"},
    };
    for (const Case& c : cases) {
        AddVariable(1, static_cast<uint16_t>(c.rows), "v" + std::to_string(c.rows));
        EXPECT_EQ(form->ui.LabelFilterCount->text(), QString::fromUtf8(c.shown));
        std::vector<int> all(static_cast<size_t>(c.rows));
        std::iota(all.begin(), all.end(), 0);
        form->SelectRows(all);
        form->ui.NCut->trigger();
        EXPECT_EQ(form->UndoStack->undoText(), QString::fromUtf8(c.step));
        form->UndoStack->undo();
    }
}

// What the core builds for the English window's boxes and reply area is English
// too: the download's failure and stop details, the refused key, a refused
// table's problems, the signal line.
TEST(EnglishCoreTexts, BoxesAndTheReplyAreaShowNoChinese)
{
    Project project;
    MarkSaved(project);
    FakePrompter prompter;
    FakeTransport fake;
    FakeWaiter waiter;
    QTemporaryDir dir;
    English english;
    TFormMain form(project, prompter, fake, waiter, nullptr, TFormMain::CommunicationPage::AtStart);
    form.ui.PageControl1->setCurrentIndex(1);
    form.show();
    for (int i = 0; i < 5; ++i) {
        VarRecord& r = project.VarTable[project.VarCount++];
        r.SetDataType(1);
        r.SetAddr(static_cast<uint16_t>(i));
        r.SetText(VarRecord::VarNameField, Gbk("v" + std::to_string(i)));
    }
    struct Case {
        const char* label;
        std::function<void()> run;
        const char* expected;  // in the box, or in the reply area
    };
    const auto download = [&] { form.ui.ButtonDownload->click(); };
    const std::vector<Case> cases{
        {"refused", [&] { fake.On("AT+DTUID", {{1, "ERROR\r\n"}}); download(); },
         "Download failed!\nCommand 3/12 AT+DTUID@: refused by the device (it answered ERROR)"},
        {"silent", [&] { fake.Default = {}; download(); }, "no answer to three sendings"},
        {"port gone", [&] { fake.VanishAtRead = 3; download(); }, "the serial port was disconnected"},
        {"stopped",
         [&] {
             const auto c = QObject::connect(form.ui.ProgressBar1, &QProgressBar::valueChanged, &form, [&] {
                 if (fake.Written.size() == 3)
                     form.ui.ButtonDownload->click();
             });
             download();
             QObject::disconnect(c);
         },
         "Download stopped\nThe device accepted 3 of 12 commands"},
        {"key", [&] { form.ui.EditPsw->setText("a,b"); download(); }, "holds a comma"},
        {"table",
         [&] {
             // English headers: a file's own captions are named in the problems as they are.
             QFile file(dir.filePath(QStringLiteral("bad.csv")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Address,Type,Name\n4X(D)70000,unsigned 16,a\n4X(D)6,unsigned 16,\n");
             file.close();
             prompter.FileAnswers = {file.fileName()};
             prompter.ImportAnswers = {Prompter::ImportChoice::Append};
             form.ui.NImportTable->trigger();
         },
         "has errors; nothing was imported (2 rows with errors):"},
        {"signal", [&] { fake.On("AT+CSQ?", {{1, "+CSQ: 24,99\r\nOK\r\n"}}); form.ui.ButtonReadStrong->click(); },
         "Signal 24 (≈ -65 dBm, excellent)"},
    };
    for (const Case& c : cases) {
        fake.Rules.clear();
        fake.Written.clear();
        fake.Reads = 0;
        fake.VanishAtRead = 0;
        fake.IsOpen = true;
        fake.Default = {{1, "OK\r\n"}};
        form.ui.EditPsw->setText("key");
        form.ui.RichEdit1->clear();
        prompter.Log.clear();
        c.run();
        QString shown = form.ui.RichEdit1->toPlainText();
        for (const FakePrompter::Shown& s : prompter.Log)
            shown += QLatin1Char('\n') + s.Text + QLatin1Char('\n') + s.Caption;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.expected))) << c.label << ": " << shown.toStdString();
        EXPECT_FALSE(shown.contains(Chinese)) << c.label << ": " << shown.toStdString();
        // The reply area's lines stand whole, none wrapped onto a second one.
        QApplication::processEvents();
        for (QTextBlock b = form.ui.RichEdit1->document()->begin(); b.isValid(); b = b.next())
            EXPECT_LE(b.layout()->lineCount(), 1) << c.label << ": " << b.text().toStdString();
    }
}

TEST(LanguageChoiceTest, LocaleAndCommandLine)
{
    struct LocaleCase {
        const char* name;
        Language expected;
    };
    for (const LocaleCase& c : std::vector<LocaleCase>{{"en_US", Language::English}, {"en_GB", Language::English},
                                                       {"en", Language::English}, {"zh_CN", Language::Chinese},
                                                       {"zh_TW", Language::Chinese}, {"de_DE", Language::Chinese},
                                                       {"C", Language::Chinese}, {"eo", Language::Chinese}})
        EXPECT_EQ(LanguageOfLocale(QString::fromLatin1(c.name)), c.expected) << c.name;

    struct ArgsCase {
        std::vector<const char*> args;
        std::optional<Language> language;
        std::vector<const char*> left;
        bool error;
    };
    const std::vector<ArgsCase> cases{
        {{"p", "--lang", "en", "x.cloud2"}, Language::English, {"p", "x.cloud2"}, false},
        {{"p", "--lang=zh"}, Language::Chinese, {"p"}, false},
        {{"p", "show", "f"}, std::nullopt, {"p", "show", "f"}, false},
        {{"p", "--lang", "fr"}, std::nullopt, {"p"}, true},
        {{"p", "--lang"}, std::nullopt, {"p"}, true},
    };
    for (const ArgsCase& c : cases) {
        std::vector<std::string> storage(c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& s : storage)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(c.args.size());
        QString error;
        EXPECT_EQ(TakeLanguageOption(argc, argv.data(), error), c.language) << c.args[1];
        ASSERT_EQ(argc, static_cast<int>(c.left.size())) << c.args[1];
        for (int i = 0; i < argc; ++i)
            EXPECT_STREQ(argv[static_cast<size_t>(i)], c.left[static_cast<size_t>(i)]);
        EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr);
        EXPECT_EQ(!error.isEmpty(), c.error) << c.args[1];
    }
}

// 关于 → 语言 keeps the choice in [ui] and leaves the rest of the file, comments
// included, as it was; --lang still goes first.
TEST_F(LanguageTest, ChoiceIsKeptInTheSettingsFileBesideTheCloudValues)
{
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    EXPECT_EQ(SavedLanguage(), std::nullopt);
    EXPECT_EQ(ChooseLanguage(Language::English), Language::English);

    form->ui.NEnglish->trigger();
    const QString path = home.filePath(QStringLiteral("dtuconfig/dtuconfig.ini"));
    const auto contents = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    EXPECT_EQ(contents(), "[ui]\nlanguage=en\n");
    EXPECT_EQ(SavedLanguage(), Language::English);
    EXPECT_EQ(ChooseLanguage(std::nullopt), Language::English);
    EXPECT_EQ(ChooseLanguage(Language::Chinese), Language::Chinese);

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# my account\n[cloud]\naddress=iot.example.com\n\n[ui]\nlanguage=en\n[other]\nkey=1\n");
    }
    form->ui.NChinese->trigger();
    EXPECT_EQ(contents(), "# my account\n[cloud]\naddress=iot.example.com\n\n[ui]\nlanguage=zh\n[other]\nkey=1\n");
    EXPECT_EQ(SavedLanguage(), Language::Chinese);
    EXPECT_EQ(LoadCloudDefaults()->Address, "iot.example.com");
    // Asked in both languages; yes: the window closes and the program starts again with its file.
    EXPECT_EQ(prompter.Last().Kind, "confirm");
    EXPECT_EQ(prompter.Last().Text, U("所选的语言在程序重新启动后使用。现在重新启动吗？\n"
                                      "The chosen language is used once the program starts again. Restart now?"));
    QStringList started;
    form->StartProgram = [&](const QString& program, const QStringList& arguments) {
        started = QStringList{program} + arguments;
        return true;
    };
    form->show();
    form->ui.NEnglish->trigger();
    EXPECT_TRUE(started.isEmpty()) << "no: nothing started";
    EXPECT_TRUE(form->isVisible());
    prompter.FileAnswers = {home.filePath(QStringLiteral("line.cloud2"))};
    form->ui.NSaveas->trigger();
    prompter.ConfirmAnswers = {true};
    form->ui.NEnglish->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(started, QStringList({QCoreApplication::applicationFilePath(), home.filePath(QStringLiteral("line.cloud2"))}));
}

// The English window names each action one way and the port button what it opens.
TEST_F(LanguageTest, EnglishNamesEachActionOneWay)
{
    English english;
    TFormMain main(*project, prompter, *transport, waiter, nullptr, TFormMain::CommunicationPage::AtStart);
    EXPECT_EQ(main.ui.ButtonOpen->text(), QStringLiteral("Open port"));
    EXPECT_EQ(main.ui.NModify->text(), QStringLiteral("&Edit variable"));
    EXPECT_EQ(main.ui.NSeries->text(), QStringLiteral("Add a &series of variables…"));
    TFormSeries series(*project, &main);
    EXPECT_EQ(series.windowTitle(), QStringLiteral("Add a series of variables"));
}

} // namespace
