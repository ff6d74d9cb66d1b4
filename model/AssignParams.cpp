/*
 * Sets device parameters from NAME=VALUE texts by way of the same entry and commit that typed
 * values go through. The Param index links a name, its text in the ParamsEntry and its field in
 * DeviceParams. AssignParams lets CommitParams work on the project itself, then restores the old
 * parameters and copies over just the named ones, so a copy taken at the start serves both for
 * undoing a failure and for keeping what was not named.
 */
#include "AssignParams.h"

#include "GbkText.h"
#include "Params.h"
#include "StrictInt.h"

const char* const AssignableNames[8] = {
    "PLCAddr", "PLCVar", "PLCBVar", "UploadTime", "CloudAddr", "CloudPort", "DeviceID", "DeviceKey",
};

namespace {

// Must keep the order of AssignableNames: ParamIndex returns a position in that array, which is
// then used as a Param.
enum Param { PLCAddr, PLCVar, PLCBVar, UploadTime, CloudAddr, CloudPort, DeviceID, DeviceKey, ParamCount };

int ParamIndex(const std::string& name)
{
    for (int i = 0; i < ParamCount; ++i)
        if (name == AssignableNames[i])
            return i;
    return -1;
}

// Null for UploadTime, which the entry holds as a number in UploadValue; AssignParams handles that
// case before it dereferences the result.
std::string* EntryText(ParamsEntry& e, int which)
{
    switch (which) {
    case PLCAddr: return &e.PLCAddrText;
    case PLCVar: return &e.PLCVarText;
    case PLCBVar: return &e.PLCBVarText;
    case CloudAddr: return &e.CloudAddrText;
    case CloudPort: return &e.CloudPortText;
    case DeviceID: return &e.DeviceIDText;
    case DeviceKey: return &e.DeviceKeyText;
    default: return nullptr;
    }
}

// Works for a const DeviceParams too.
template <typename Params>
auto FieldText(Params& p, int which) -> decltype(&p.CloudAddr)
{
    // The return type follows p, so a const DeviceParams gives a pointer to const. The numeric
    // parameters give null.
    switch (which) {
    case CloudAddr: return &p.CloudAddr;
    case CloudPort: return &p.CloudPort;
    case DeviceID: return &p.DeviceID;
    case DeviceKey: return &p.DeviceKey;
    default: return nullptr;
    }
}

void CopyParam(const DeviceParams& from, DeviceParams& to, int which)
{
    switch (which) {
    case PLCAddr: to.PLCAddr = from.PLCAddr; break;
    case PLCVar: to.PLCVar = from.PLCVar; break;
    case PLCBVar: to.PLCBVar = from.PLCBVar; break;
    case UploadTime: to.UploadTime = from.UploadTime; break;
    // Just the four texts get here, for which FieldText is not null; a new numeric parameter needs
    // a case of its own above.
    default: *FieldText(to, which) = *FieldText(from, which); break;
    }
}

} // namespace

Result<ParamAssignment> ParseAssignment(const std::string& text)
{
    // Splits at the first '=', so the value may hold more of them: "DeviceKey=a=b" gives "a=b". An
    // empty value is accepted.
    const size_t equals = text.find('=');
    if (equals == std::string::npos)
        return Fail(CoreText("“%1”不是 名称=值 的形式", {text}));
    ParamAssignment out{text.substr(0, equals), text.substr(equals + 1)};
    if (ParamIndex(out.Name) < 0) {
        std::string names;
        for (const char* name : AssignableNames)
            names += std::string(" ") + name;
        return Fail(CoreText("未知参数 %1，可设置的参数：%2", {out.Name, names}));
    }
    return out;
}

Result<AssignNotes> AssignParams(Project& project, const std::vector<ParamAssignment>& assignments)
{
    // Starts from the project's present values, so parameters that are not named enter the commit
    // as they are.
    ParamsEntry entry = ShowParams(project);
    bool named[ParamCount] = {};
    AssignNotes notes;
    const DeviceParams before = project.Params;
    try {
        for (const ParamAssignment& a : assignments) {
            const int which = ParamIndex(a.Name);
            if (which < 0)
                return Fail(CoreText("未知参数 %1", {a.Name}));
            Gbk typed;
            // The entry's texts are GBK, and so are the byte counts compared further down. A
            // refusal here returns before the project has been changed.
            if (!Utf8ToGbkExact(a.Value, typed))
                return Fail(CoreText("%1 的值含有 GBK 编码无法表示的字符", {a.Name}));
            const std::string& gbk = typed.Bytes();
            // When a name is given twice the later value replaces the earlier one, though a note
            // about a limited upload time stays for each.
            named[which] = true;
            if (which == UploadTime) {
                const int32_t value = StrToInt(gbk);
                // The limited value is stored and the note is made only when it differs from the
                // one given; this is not an error.
                entry.UploadValue = LimitUploadTime(value);
                if (entry.UploadValue != value)
                    notes.push_back(CoreText("UploadTime %1 超出 %2～%3，取 %4",
                                             {a.Value, std::to_string(UploadTimeMin), std::to_string(UploadTimeMax),
                                              std::to_string(LimitUploadTime(value))}));
            } else {
                *EntryText(entry, which) = gbk;
            }
        }
        const CommitResult result = CommitParams(project, entry);
        if (result.Code != 0) {
            // CommitParams may already have written to the project when it reports a bad variable,
            // so the old parameters go back first.
            project.Params = before;
            return Fail(AddrErrorText(project.Record(result.BadIndex)));
        }
    } catch (const ConvertError& e) {
        // As the window's error report shows it: the text, a full stop.
        project.Params = before;
        return Fail(Verbatim(std::string(e.what()) + "."));
    }

    // The commit's result is set aside and the old parameters return, so whatever it wrote to
    // parameters not named is dropped.
    DeviceParams committed = project.Params;
    project.Params = before;
    for (int which = 0; which < ParamCount; ++which) {
        if (!named[which])
            continue;
        CopyParam(committed, project.Params, which);
        if (const ParamText* field = FieldText(committed, which)) {
            // Compares the bytes stored with the bytes given. The limit in the note is 49, the
            // 50-byte field less its NUL, and the number kept is counted from the field itself.
            const size_t kept = ParamTextValue(*field).size();
            if (kept != EntryText(entry, which)->size())
                notes.push_back(CoreText("%1 超过 %2 字节，只取前 %3 字节",
                                         {AssignableNames[which], std::to_string(field->size() - 1),
                                          std::to_string(kept)}));
        }
    }

    // The typed window start is checked whole, but the file keeps its low 16 bits
    // and everything after reads those: -1 passes as typed and is stored as 65535.
    const DeviceParams& p = project.Params;
    // Goes through all variables whatever was named, so a window start that came with the file is
    // checked as well. p refers to project.Params and therefore sees the values just copied.
    for (int i = 0; i < project.VarCount; ++i) {
        const VarRecord& r = project.Record(i);
        if (!AddrInWindow(r.Addr(), r.DataType(), p.PLCVar, p.PLCBVar)) {
            // The start that was checked, before the old values come back.
            const int checked = r.IsCoil() ? p.PLCBVar : p.PLCVar;
            project.Params = before;
            return Fail(CoreText("%1（按保存的起始地址 %2 检查）", {AddrErrorText(r), std::to_string(checked)}));
        }
    }
    return notes;
}
