// A unit's label: the QR code's text from its template, the page as PDF read
// back with zbar as a scanner reads it, and the label's way to a printer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>

#include "CupsServer.h"
#include "FileBytes.h"
#include "LabelJob.h"
#include "LabelPage.h"
#include "LabelPrint.h"
#include "QrRead.h"
#include "TrText.h"

namespace {

// Sample values shared by the cases below. The date expected on the label, 2027-01-04, is the
// first ten characters of the time given here.
LabelFields Unit()
{
    return {"DTU-000123", "861234567890123", "line1", "A", "2027-01-04T09:30:00+08:00", "line.cloud2"};
}

TEST(LabelTemplate, FillsTheFieldsAndNamesAnUnknownOne)
{
    // In "{{DeviceID}}" the filler replaces the inner field and keeps the outer braces, while the
    // check reads from the first { to the first } and so reports "{{DeviceID}". A template can
    // therefore be filled and still count as holding an unknown field.
    const std::vector<std::pair<std::string, std::string>> filled = {
        {"{DeviceID}", "DTU-000123"},
        {"{DeviceID};{IMEI}", "DTU-000123;861234567890123"},
        {"https://iot.example.com/add?id={DeviceID}&s={Station}/{Slot}", "https://iot.example.com/add?id=DTU-000123&s=line1/A"},
        {"{Project} {Time}", "line.cloud2 2027-01-04T09:30:00+08:00"},
        {"{{DeviceID}}", "{DTU-000123}"},
        {"plain", "plain"},
    };
    for (const auto& [text, expected] : filled) {
        EXPECT_EQ(FillLabelTemplate(text, Unit()), expected) << text;
        EXPECT_EQ(UnknownLabelField(text), text == "{{DeviceID}}" ? std::optional<std::string>("{{DeviceID}") : std::nullopt)
            << text;
    }
    // Field names are matched with their case, so DeviceId is not DeviceID. A brace that is never
    // closed is reported up to the end of the text.
    EXPECT_EQ(UnknownLabelField("{DeviceId}"), "{DeviceId}");
    EXPECT_EQ(UnknownLabelField("{IMEI} {Serial}"), "{Serial}");
    EXPECT_EQ(UnknownLabelField("id={DeviceID"), "{DeviceID");

    const LabelContent content = MakeLabelContent("{IMEI}", Unit());
    EXPECT_EQ(content.QrText, "861234567890123");
    EXPECT_EQ(content.DeviceID, "DTU-000123");
    EXPECT_EQ(content.ImeiLine, "IMEI 861234567890123");
    EXPECT_EQ(content.Date, "2027-01-04");
}

TEST(LabelSize, ReadsWidthByHeightInMillimetres)
{
    // The separator may be x, X or ×, and either side may be the longer one. "5x3" and "1000x30"
    // are well formed but refused, so the parser also limits the range; a trailing unit or a sign
    // is refused as well.
    const std::vector<std::pair<std::string, std::optional<std::pair<double, double>>>> cases = {
        {"50x30", {{50, 30}}}, {"62×29", {{62, 29}}}, {"40X20.5", {{40, 20.5}}}, {"30x50", {{30, 50}}},
        {"50", std::nullopt},  {"50x", std::nullopt}, {"x30", std::nullopt},     {"5x3", std::nullopt},
        {"50x30mm", std::nullopt}, {"-50x30", std::nullopt}, {"1000x30", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<LabelSize> size = ParseLabelSize(text);
        // Asserted, not just expected: the lines below read through both optionals, which needs
        // expected to hold a value whenever size does.
        ASSERT_EQ(size.has_value(), expected.has_value()) << text;
        if (size) {
            EXPECT_EQ(size->WidthMm, expected->first) << text;
            EXPECT_EQ(size->HeightMm, expected->second) << text;
        }
    }
    EXPECT_EQ(LabelSizeText({40, 20.5}), "40x20.5");
}

// The PDF as a scanner reads it at 300 dpi: the QR code holds the template's
// text, and the page says the DeviceID, the IMEI and the day.
TEST(LabelPdf, ZbarReadsTheTemplatesText)
{
    if (!HaveQrReaders())
        GTEST_SKIP() << "SKIPPED: pdftoppm (poppler-utils) or zbarimg (zbar-tools) is not installed";
    QTemporaryDir dir;
    struct Case {
        std::string Template;
        LabelSize Size;
        std::string DeviceID;
    };
    const std::vector<Case> cases = {
        {"{DeviceID}", {50, 30}, "DTU-000123"},
        {"{DeviceID};{IMEI}", {40, 20}, "DTU-000123"},
        {"{IMEI}", {30, 50}, "DTU-000123"},  // taller than wide: the code on top
        {"https://iot.example.com/bind?device={DeviceID}&imei={IMEI}&station={Station}", {50, 30},
         "a-long-device-identity-of-forty-nine-bytes-12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Template + " " + LabelSizeText(c.Size));
        LabelFields fields = Unit();
        fields.DeviceID = c.DeviceID;
        const LabelContent content = MakeLabelContent(c.Template, fields);
        const Result<QByteArray> pdf = LabelPdf(c.Size, content);
        ASSERT_TRUE(pdf) << Chinese(pdf.Error());
        const std::string path = dir.filePath(QStringLiteral("label.pdf")).toStdString();
        std::ofstream(path, std::ios::binary).write(pdf->constData(), pdf->size());
        // The reader ends each code it finds with a newline, so equality with one text and one
        // newline also shows that the page holds exactly one code.
        EXPECT_EQ(ReadQrCodes(path), FillLabelTemplate(c.Template, fields) + "\n");
        const std::string text = PdfText(path);
        // Only a short DeviceID is looked for in the page's text; the long one is checked through
        // the QR code alone, where this template includes it.
        if (c.DeviceID.size() < 20) {
            EXPECT_NE(text.find(c.DeviceID), std::string::npos) << text;
        }
        EXPECT_NE(text.find("IMEI 861234567890123"), std::string::npos) << text;
        EXPECT_NE(text.find("2027-01-04"), std::string::npos) << text;
        const std::string info = CommandOutput("pdfinfo '" + path + "'");
        // pdfinfo prints the size in points after "Page size:", which is 10 characters long, and
        // atof stops after the width. A 50 mm label is 50 / 25.4 * 72 = 141.7 points wide. When
        // the line is missing the 0 fails the comparison.
        const double points = [&] {
            const size_t at = info.find("Page size:");
            return at == std::string::npos ? 0 : std::atof(info.c_str() + at + 10);
        }();
        EXPECT_NEAR(points, c.Size.WidthMm / 25.4 * 72, 1) << info;
    }
}

TEST(LabelPdf, RefusesATextTooLongForAQrCode)
{
    // The largest QR code holds 2953 bytes in byte mode, which lower case letters need, so 3000
    // cannot fit at any error correction level.
    const LabelContent content = MakeLabelContent(std::string(3000, 'x'), Unit());
    EXPECT_FALSE(LabelPdf({50, 30}, content));
    EXPECT_TRUE(LabelImage({50, 30}, content, 8).isNull());
    // The same text through the whole job: the refusal has to come back from MakeLabel with the
    // start of the content quoted.
    LabelSettings settings;
    settings.Dir = QDir::tempPath().toStdString();
    settings.QrTemplate = std::string(3000, 'x');
    const Result<> failed = MakeLabel(settings, Unit());
    ASSERT_FALSE(failed);
    EXPECT_TRUE(Chinese(failed.Error()).starts_with("二维码的内容“xxx")) << Chinese(failed.Error());
}

// The file goes into the folder (made when missing) under the DeviceID; what
// no file name may hold becomes _; a folder that cannot be written says why.
TEST(LabelJob, WritesTheFileOrSaysWhyNot)
{
    QTemporaryDir dir;
    LabelSettings settings;
    // Neither labels nor today exists yet, so this needs nested folders to be made.
    settings.Dir = dir.filePath(QStringLiteral("labels/today")).toStdString();
    const Result<> made = MakeLabel(settings, Unit());
    ASSERT_TRUE(made) << Chinese(made.Error());
    EXPECT_TRUE(FileBytes(settings.Dir + "/DTU-000123.pdf").starts_with("%PDF-"));
    EXPECT_EQ(LabelPdfPath("d", "a/b:c"), "d/a_b_c.pdf");
    // An underscore goes in front of "..", giving "_.." and then ".pdf", so a DeviceID made of
    // dots does not name the parent folder. The next case shows that a slash already ending the
    // folder is not doubled.
    EXPECT_EQ(LabelPdfPath("d", ".."), "d/_...pdf");
    EXPECT_EQ(LabelPdfPath("reprint/", "DTU-1"), "reprint/DTU-1.pdf");

    // Root writes into a folder whatever its mode bits say, so the refusal can only be seen as
    // another user.
    if (geteuid() != 0) {
        const std::string locked = dir.filePath(QStringLiteral("locked")).toStdString();
        std::filesystem::create_directory(locked);
        chmod(locked.c_str(), 0555);
        settings.Dir = locked;
        const Result<> failed = MakeLabel(settings, Unit());
        ASSERT_FALSE(failed);
        EXPECT_TRUE(Chinese(failed.Error()).starts_with("写入 " + locked + "/DTU-000123.pdf 失败：")) << Chinese(failed.Error());
        chmod(locked.c_str(), 0755);
    }
    // A folder where the file would go: the save's own reason is shown in the
    // program's language too.
    settings.Dir = dir.filePath(QStringLiteral("taken")).toStdString();
    // A folder that is not empty stands at the file's own path, so the save cannot put a file
    // there, for root either.
    std::filesystem::create_directories(settings.Dir + "/DTU-000123.pdf/inside");
    const Result<> taken = MakeLabel(settings, Unit());
    ASSERT_FALSE(taken);
    // The hook marks each text it translates. Two marks are expected in the result, one on the
    // outer sentence and one on the reason filled into it, which shows that the inner message is
    // translated too.
    SetCoreTranslation([](const char* chinese) { return "EN:" + std::string(chinese); });
    const std::string shown = TrText(taken.Error());
    // Taken out before the check, so that the Chinese texts expected further down are not marked.
    SetCoreTranslation(nullptr);
    EXPECT_TRUE(shown.starts_with("EN:写入 " + settings.Dir + "/DTU-000123.pdf 失败：EN:")) << shown;

    // No folder can be made beneath a device file, even by root, so this refusal is tested for
    // every user, unlike the locked folder above.
    settings.Dir = FileBytes("/dev/null").empty() ? "/dev/null/labels" : "";
    const Result<> noFolder = MakeLabel(settings, Unit());
    ASSERT_FALSE(noFolder);
    EXPECT_EQ(Chinese(noFolder.Error()), "无法建立文件夹 /dev/null/labels");

    // With the folder cleared and a printer named, the label goes to the printer, and the unknown
    // name is what fails.
    settings.Dir.clear();
    settings.Printer = "no-such-printer";
    const Result<> noPrinter = MakeLabel(settings, Unit());
    ASSERT_FALSE(noPrinter);
    EXPECT_EQ(Chinese(noPrinter.Error()), "没有名为“no-such-printer”的打印机");
}

TEST(LabelJob, ChecksTheTemplateBeforeARun)
{
    // Default settings must pass as they are; an empty template is refused just as an unknown
    // field is.
    LabelSettings settings;
    const Result<> fine = CheckLabelSettings(settings);
    EXPECT_TRUE(fine) << Chinese(fine.Error());
    settings.QrTemplate = "{Serial}";
    const Result<> unknown = CheckLabelSettings(settings);
    EXPECT_FALSE(unknown);
    EXPECT_TRUE(Chinese(unknown.Error()).starts_with("二维码模板中的 {Serial} 不是可用的字段")) << Chinese(unknown.Error());
    settings.QrTemplate.clear();
    EXPECT_FALSE(CheckLabelSettings(settings));
}

// Printed through a CUPS queue whose device is a file: the job that arrives is
// the label, its QR code readable.
TEST(LabelPrintTest, ReachesACupsQueue)
{
    // Has to come before any printer call, since its constructor points CUPS_SERVER at the private
    // server, and has to outlive the reading of the job, which lies in its folder.
    CupsServer cups;
    if (!cups.Reason().empty())
        GTEST_SKIP() << "SKIPPED: " << cups.Reason();
    const std::vector<std::string> printers = LabelPrinters();
    EXPECT_NE(std::find(printers.begin(), printers.end(), "labels"), printers.end());
    const LabelContent content = MakeLabelContent("{DeviceID};{IMEI}", Unit());
    const Result<> printed = PrintLabel("labels", {50, 30}, content);
    EXPECT_TRUE(printed) << Chinese(printed.Error());
    // The backend delivers the job in a process of its own, so the file may appear only some time
    // after PrintLabel has returned.
    const std::string job = cups.WaitForJob();
    // A raw queue passes the job on unfiltered, so what arrives must still be a PDF. A failure
    // shows only its first 40 bytes.
    ASSERT_TRUE(job.starts_with("%PDF-")) << job.substr(0, 40);
    const std::string path = cups.Dir() + "/job.pdf";
    std::ofstream(path, std::ios::binary) << job;
    // Without the readers the PDF header above is still checked, so the test keeps its value and
    // is not skipped.
    if (HaveQrReaders()) {
        EXPECT_EQ(ReadQrCodes(path), "DTU-000123;861234567890123\n");
    }
}

} // namespace
