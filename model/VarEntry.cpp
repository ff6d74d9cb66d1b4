#include "VarEntry.h"

#include "Message.h"
#include "Params.h"
#include "StrictInt.h"

VarEntry LoadVarEntry(const VarRecord& record)
{
    // Codes are taken as stored, so a value without a selector item survives.
    VarEntry e;
    e.TypeIndex = static_cast<int>(record.DataType());
    e.AddrText = std::to_string(record.Addr());
    e.DecimalIndex = static_cast<int>(record.Decimal());
    e.VarNameText = record.VarName();
    e.WriteIndex = record.Writable();
    e.SafeIndex = record.Safe();
    e.StoreIndex = record.Store();
    e.UnitText = record.Unit();
    e.PeriodText = record.Period();
    e.MagnifyIndex = record.Magnify();
    e.PartNameText = record.PartName();
    e.OutTypeIndex = record.OutType();
    e.InMinText = record.InMin();
    e.InMaxText = record.InMax();
    e.OutMinText = record.OutMin();
    e.OutMaxText = record.OutMax();
    return e;
}

Message AddrRangeCaption(int typeIndex, uint16_t plcVar, uint16_t plcBVar)
{
    const long start = typeIndex != 0 ? plcVar : plcBVar;
    return CoreText("连接变量（地址范围：%1~%2）", {std::to_string(start), std::to_string(start + 127)});
}

VarCheck CheckVarEntry(const VarEntry& entry, const Project& project, uint16_t plcVar, uint16_t plcBVar,
                       int skipIndex)
{
    int32_t a = 0;
    if (!TryStrToInt(entry.AddrText, a))
        return {VarVerdict::AddrNotInteger, 0};
    // A window reaching past 65535 must not pass an address the record cannot hold.
    if (!AddrInWindow(a, static_cast<unsigned>(entry.TypeIndex), plcVar, plcBVar) || a > 0xFFFF)
        return {VarVerdict::AddrOutOfRange, 0};
    if (entry.VarNameText.Empty())
        return {VarVerdict::NameEmpty, 0};
    for (int i = 0; i < project.VarCount && i < MaxVarCount; ++i) {
        if (i != skipIndex && project.Record(i).VarName() == entry.VarNameText)
            return {VarVerdict::NameExists, 0};
    }
    if (entry.MagnifyIndex != 0) {
        const Gbk* const limits[] = {&entry.InMinText, &entry.InMaxText, &entry.OutMinText, &entry.OutMaxText};
        for (int box = InMinBox; box <= OutMaxBox; ++box)
            if (!IsScaleNumber(*limits[box]))
                return {VarVerdict::ScaleNotNumber, a, box};
    }
    return {VarVerdict::EntryOk, a};
}

bool IsScaleNumber(std::string_view text)
{
    const auto digits = [&text] {
        size_t n = 0;
        while (n < text.size() && text[n] >= '0' && text[n] <= '9')
            ++n;
        text.remove_prefix(n);
        return n > 0;
    };
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    if (!digits())
        return false;
    if (!text.empty() && text[0] == '.') {
        text.remove_prefix(1);
        if (!digits())
            return false;
    }
    return text.empty();
}

void StoreVarEntry(const VarEntry& entry, int32_t addr, VarRecord& target)
{
    target.SetDataType(static_cast<unsigned>(entry.TypeIndex));
    target.SetAddr(static_cast<uint16_t>(addr & 0xFFFF));
    target.SetDecimal(static_cast<unsigned>(entry.DecimalIndex));
    target.SetText(VarRecord::VarNameField, entry.VarNameText);
    // Flags go back as carried: items give 0 and 1, a loaded record its own byte.
    target.SetWritable(static_cast<uint8_t>(entry.WriteIndex));
    target.SetSafe(static_cast<uint8_t>(entry.SafeIndex));
    target.SetStore(static_cast<uint8_t>(entry.StoreIndex));
    target.SetText(VarRecord::UnitField, entry.UnitText);
    target.SetText(VarRecord::PeriodField, entry.PeriodText);
    target.SetText(VarRecord::PartNameField, entry.PartNameText);
    target.SetMagnify(static_cast<uint8_t>(entry.MagnifyIndex));
    target.SetText(VarRecord::InMinField, entry.InMinText);
    target.SetText(VarRecord::InMaxField, entry.InMaxText);
    target.SetText(VarRecord::OutMinField, entry.OutMinText);
    target.SetText(VarRecord::OutMaxField, entry.OutMaxText);
    target.SetOutType(static_cast<uint8_t>(entry.OutTypeIndex));
}

bool PartNameCharAllowed(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == 0x08;
}
