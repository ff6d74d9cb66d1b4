/*
 * Finds the texts and serial settings of a project that cannot go into a device command, and words
 * the refusal. The two list functions gather problems in a fixed order, the project's list
 * beginning with that of the parameters, and the two Check functions return the first entry, so
 * the order of gathering decides which problem is named. FramingProblemText then tells the fields
 * apart by their label.
 */
#include "CommandTexts.h"

#include "Message.h"
#include "GbkText.h"
#include "Params.h"

bool BreaksFraming(std::string_view text)
{
    // The length 4 is given because a view made from the literal alone would end before the zero
    // byte, and a zero byte in the text would go unnoticed.
    return text.find_first_of(std::string_view(",\r\n\0", 4)) != std::string_view::npos;
}

namespace {

// Field names as the communication tab labels them (UTF-8).
constexpr const char* CloudAddrLabel = "域名";
constexpr const char* CloudPortLabel = "端口号";
constexpr const char* DeviceIDLabel = "设备ID";
constexpr const char* DeviceKeyLabel = "设备密钥";
constexpr const char* PartNameLabel = "对接名称";
constexpr const char* UartLabel = "PLC端参数设置";

// A field's label in the language of the program.
Message LabelText(const std::string& label)
{
    // Compared by content, since a FramingProblem carries its label as a string. The literal
    // passed to CoreText repeats the label and has to change along with the constant above.
    if (label == CloudAddrLabel)
        return CoreText("域名");
    if (label == CloudPortLabel)
        return CoreText("端口号");
    if (label == DeviceIDLabel)
        return CoreText("设备ID");
    if (label == DeviceKeyLabel)
        return CoreText("设备密钥");
    if (label == PartNameLabel)
        return CoreText("对接名称");
    // Labels without a branch here are shown as they are.
    return Verbatim(label);
}

} // namespace

std::vector<FramingProblem> ParamTextProblems(const DeviceParams& p)
{
    const std::pair<const ParamText*, const char*> texts[] = {
        {&p.CloudAddr, CloudAddrLabel},
        {&p.CloudPort, CloudPortLabel},
        {&p.DeviceID, DeviceIDLabel},
        {&p.DeviceKey, DeviceKeyLabel},
    };
    std::vector<FramingProblem> problems;
    for (const auto& [field, label] : texts)
        if (BreaksFraming(ParamTextValue(*field)))
            problems.push_back({label, -1});
    return problems;
}

std::vector<FramingProblem> CommandTextProblems(const Project& project)
{
    const DeviceParams& p = project.Params;
    std::vector<FramingProblem> problems = ParamTextProblems(p);
    // The serial settings are a packed number, not a text, so they are judged by unpacking; they
    // add one problem with no variable.
    if (!UnpackUartCode(p.UartCode).Valid())
        problems.push_back({UartLabel, -1});
    // Each offending part name gets an entry of its own, with the variable's index from 0, so one
    // project can yield many.
    for (int i = 0; i < project.VarCount; ++i)
        if (BreaksFraming(project.Record(i).PartName().Bytes()))
            problems.push_back({PartNameLabel, i});
    return problems;
}

std::optional<FramingProblem> CheckParamTexts(const DeviceParams& params)
{
    std::vector<FramingProblem> problems = ParamTextProblems(params);
    // front() on an empty vector is undefined, so the empty list returns first.
    if (problems.empty())
        return std::nullopt;
    return problems.front();
}

std::optional<FramingProblem> CheckCommandTexts(const Project& project)
{
    std::vector<FramingProblem> problems = CommandTextProblems(project);
    if (problems.empty())
        return std::nullopt;
    return problems.front();
}

Message FramingProblemText(const Project& project, const FramingProblem& problem)
{
    // Handled first, because the wordings below speak of forbidden characters, which don't apply
    // to a number.
    if (problem.Field == UartLabel)
        return CoreText("PLC端参数设置无效（串口参数不在可选范围内），请检查！");
    const Message field = LabelText(problem.Field);
    // The index is checked against the project passed in, so a problem whose variable is no longer
    // there gets the general wording instead of reading a record past the end.
    if (problem.VarIndex >= 0 && problem.VarIndex < project.VarCount)
        return CoreText("变量“%1”的%2中含有逗号、回车、换行或零字节，设备无法接收，请修改！",
                        {GbkToUtf8(project.Record(problem.VarIndex).VarName()), field});
    return CoreText("%1中含有逗号、回车、换行或零字节，设备无法接收，请修改！", {field});
}

