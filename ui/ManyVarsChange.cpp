#include "ManyVarsChange.h"

#include "GbkText.h"
#include "Tr.h"
#include "VarEntry.h"

bool ManyVarsChange::Empty() const
{
    return !WriteIndex && !SafeIndex && !DecimalIndex && !UnitText && !MagnifyIndex && !InMinText && !InMaxText
        && !OutMinText && !OutMaxText && !OutTypeIndex;
}

namespace {

template <typename T>
void Take(const std::optional<T>& value, T& field)
{
    if (value)
        field = *value;
}

std::string VerdictText(const VarCheck& check)
{
    switch (check.Verdict) {
    case VarVerdict::EntryOk:
        return {};
    case VarVerdict::AddrNotInteger:
        return TrText("变量地址不是整数");
    case VarVerdict::AddrOutOfRange:
        return TrText("变量地址超过范围");
    case VarVerdict::NameEmpty:
        return TrText("变量名称为空");
    case VarVerdict::NameExists:
        return TrText("变量名称已经存在");
    case VarVerdict::ScaleNotNumber: {
        static const char* const names[] = {"输入最小值", "输入最大值", "输出最小值", "输出最大值"};
        return TrText(names[check.ScaleBox]) + TrText("必须是数字");
    }
    }
    return {};
}

} // namespace

ManyVarsResult ApplyManyVarsChange(const Project& project, const std::vector<int>& rows, const ManyVarsChange& change)
{
    ManyVarsResult result;
    const DeviceParams& p = project.Params;
    for (int row : rows) {
        const VarRecord& before = project.Record(row);
        VarEntry entry = LoadVarEntry(before);
        Take(change.WriteIndex, entry.WriteIndex);
        Take(change.SafeIndex, entry.SafeIndex);
        if (entry.TypeIndex != 0)
            Take(change.DecimalIndex, entry.DecimalIndex);
        Take(change.UnitText, entry.UnitText);
        Take(change.MagnifyIndex, entry.MagnifyIndex);
        Take(change.InMinText, entry.InMinText);
        Take(change.InMaxText, entry.InMaxText);
        Take(change.OutMinText, entry.OutMinText);
        Take(change.OutMaxText, entry.OutMaxText);
        Take(change.OutTypeIndex, entry.OutTypeIndex);
        const VarCheck check = CheckVarEntry(entry, project, p.PLCVar, p.PLCBVar, row);
        if (check.Verdict != VarVerdict::EntryOk) {
            const std::optional<Gbk>* const typed[] = {&change.InMinText, &change.InMaxText, &change.OutMinText,
                                                       &change.OutMaxText};
            const bool byTyping = check.Verdict == VarVerdict::ScaleNotNumber && typed[check.ScaleBox]->has_value();
            result.Failures.push_back({row, VerdictText(check), byTyping ? check.ScaleBox : -1});
            continue;
        }
        VarRecord after = before;
        StoreVarEntry(entry, check.Addr, after);
        result.After.push_back(after);
    }
    if (!result.Ok())
        result.After.clear();
    return result;
}

QString ManyVarsTypedFailure(const ManyVarsChange& change, const std::vector<ManyVarsFailure>& failures, int& box)
{
    box = -1;
    for (const ManyVarsFailure& f : failures)
        if (f.TypedBox >= 0) {
            box = f.TypedBox;
            break;
        }
    if (box < 0)
        return {};
    long long rows = 0;
    for (const ManyVarsFailure& f : failures)
        rows += f.TypedBox == box ? 1 : 0;
    const std::optional<Gbk>* const typed[] = {&change.InMinText, &change.InMaxText, &change.OutMinText, &change.OutMaxText};
    const QString text = QString::fromStdString(GbkToUtf8(**typed[box]));
    switch (box) {
    case InMinBox: return Tr("输入最小值“%1”不是数字（%2 行）", rows).arg(text).arg(rows);
    case InMaxBox: return Tr("输入最大值“%1”不是数字（%2 行）", rows).arg(text).arg(rows);
    case OutMinBox: return Tr("输出最小值“%1”不是数字（%2 行）", rows).arg(text).arg(rows);
    default: return Tr("输出最大值“%1”不是数字（%2 行）", rows).arg(text).arg(rows);
    }
}

std::string ManyVarsFailureLines(const Project& project, const std::vector<ManyVarsFailure>& failures)
{
    std::string lines;
    for (const ManyVarsFailure& f : failures) {
        const std::string name = GbkToUtf8(project.Record(f.Row).VarName());
        lines += Tr("第 %1 行（%2）：").arg(f.Row + 1).arg(QString::fromStdString(name)).toStdString() + f.Reason + "\n";
    }
    return lines;
}
