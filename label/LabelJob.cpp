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
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = "_" + name;
    return dir + "/" + name + ".pdf";
}

std::optional<LabelFailure> MakeLabel(const LabelSettings& settings, const LabelFields& fields)
{
    // The slots' threads share the font cache and the print system.
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    const LabelContent content = MakeLabelContent(settings.QrTemplate, fields);
    if (!settings.Dir.empty()) {
        const std::optional<QByteArray> pdf = LabelPdf(settings.Size, content);
        if (!pdf)
            return LabelFailure{"二维码的内容“%1”太长", content.QrText, {}};
        if (!QDir().mkpath(QString::fromStdString(settings.Dir)))
            return LabelFailure{"无法建立文件夹 %1", settings.Dir, {}};
        const std::string path = LabelPdfPath(settings.Dir, fields.DeviceID);
        const Result<> written = ReplaceFileContents(path, std::string_view(pdf->constData(), static_cast<size_t>(pdf->size())));
        if (!written.Ok())
            return LabelFailure{"写入 %1 失败：%2", path, Chinese(written.Error())};
    }
    if (!settings.Printer.empty())
        return PrintLabel(settings.Printer, settings.Size, content);
    return std::nullopt;
}

LabelStep StationLabelStep(const LabelSettings& settings)
{
    return [settings](const UnitRecord& record) -> std::optional<LabelProblem> {
        const std::optional<LabelFailure> failed = MakeLabel(settings, LabelFieldsOf(record));
        if (!failed)
            return std::nullopt;
        return failed->Text();
    };
}

bool CheckLabelSettings(const LabelSettings& settings, Message& error)
{
    if (const std::optional<std::string> field = UnknownLabelField(settings.QrTemplate)) {
        error = CoreText("二维码模板中的 %1 不是可用的字段（{DeviceID} {IMEI} {Station} {Slot} {Time} {Project}）", {*field});
        return false;
    }
    if (settings.QrTemplate.empty()) {
        error = CoreText("二维码模板不能为空");
        return false;
    }
    return true;
}
