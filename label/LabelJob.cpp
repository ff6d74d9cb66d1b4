/*
 * Makes a unit's label as a PDF file, a printout or both, according to the settings. The content
 * is built once and shared by both outputs. The file comes first, and a failure there returns
 * before anything is printed.
 */
#include "LabelJob.h"

#include <QDir>
#include <QString>
#include <mutex>

#include "Message.h"
#include "LabelPage.h"
#include "LabelPrint.h"
#include "SafeFile.h"

std::string LabelPdfPath(const std::string& dir, const std::string& deviceId)
{
    std::string name = deviceId;
    // "A/B:1" becomes "A_B_1". The cast keeps the bytes of non-ASCII UTF-8 characters, negative
    // where char is signed, from counting as control characters.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = "_" + name;
    return PathInFolder(dir, name + ".pdf");
}

Result<> MakeLabel(const LabelSettings& settings, const LabelFields& fields)
{
    // The slots' threads share the font cache and the print system.
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    const LabelContent content = MakeLabelContent(settings.QrTemplate, fields);
    if (!settings.Dir.empty()) {
        // The PDF is complete in memory before the folder is created or a file replaced, so a
        // failure here leaves the disk untouched.
        const Result<QByteArray> pdf = LabelPdf(settings.Size, content);
        if (!pdf)
            return Fail(pdf.Error());
        if (!QDir().mkpath(QString::fromStdString(settings.Dir)))
            return Fail(CoreText("无法建立文件夹 %1", {settings.Dir}));
        const std::string path = LabelPdfPath(settings.Dir, fields.DeviceID);
        const Result<> written = ReplaceFileContents(path, std::string_view(pdf->constData(), static_cast<size_t>(pdf->size())));
        if (!written)
            return Fail(CoreText("写入 %1 失败：%2", {path, written.Error()}));
    }
    // If printing fails, the PDF already written stays.
    if (!settings.Printer.empty())
        return PrintLabel(settings.Printer, settings.Size, content);
    return {};
}

LabelStep StationLabelStep(const LabelSettings& settings)
{
    // Settings are captured by value because the step may run after the caller's object is gone.
    return [settings](const UnitRecord& record) { return MakeLabel(settings, LabelFieldsOf(record)); };
}

Result<> CheckLabelSettings(const LabelSettings& settings)
{
    if (const std::optional<std::string> field = UnknownLabelField(settings.QrTemplate))
        return Fail(CoreText("二维码模板中的 %1 不是可用的字段（{DeviceID} {IMEI} {Station} {Slot} {Time} {Project}）",
                             {*field}));
    if (settings.QrTemplate.empty())
        return Fail(CoreText("二维码模板不能为空"));
    return {};
}
