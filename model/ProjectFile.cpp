/*
 * Turns a project into the bytes of its file and back, and decides whether the device parameters
 * have unsaved changes. Saving goes from ProjectImage to ReplaceFileContents; opening goes from
 * ReadFileHead to ParseProjectImage, which has ImageFault judge the bytes before the project is
 * touched. Both directions use the same offset constants, so a layout change has to be made in
 * those constants and in both functions. SavedParams is the reference for ParamsModified and moves
 * only through MarkSaved, which neither the reading nor the writing function calls.
 */
#include "ProjectFile.h"

#include "Message.h"
#include "Params.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte offsets in the header: five 16-bit numbers, four text fields of 50 bytes each, then the
// record count.
constexpr size_t UartCodeOffset = 0;
constexpr size_t PLCAddrOffset = 2;
constexpr size_t PLCVarOffset = 4;
constexpr size_t PLCBVarOffset = 6;
constexpr size_t UploadTimeOffset = 8;
constexpr size_t CloudAddrOffset = 10;
constexpr size_t CloudPortOffset = 60;
constexpr size_t DeviceIDOffset = 110;
constexpr size_t DeviceKeyOffset = 160;
constexpr size_t VarCountOffset = 210;
// These asserts stop the build if a text field changes size or the header no longer ends right
// behind the count, since either would shift the records in the file.
static_assert(DeviceKeyOffset + sizeof(ParamText) == VarCountOffset);
static_assert(VarCountOffset + 2 == ProjectHeaderSize);

constexpr uint64_t ImageSize(uint64_t count)
{
    return ProjectHeaderSize + VarRecord::Size * count;
}
// 212 + 128 * 1000 = 128212 bytes.
constexpr uint64_t MaxImageSize = ImageSize(MaxVarCount);

// Writes the low byte first by shifting, so the file does not depend on the machine's byte order
// or on the alignment of at: 2064 becomes 10 08 in hex.
void Put16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Get16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

// Why a file of fileSize bytes is no project; empty when it is one. The header is
// only looked at when the file is long enough to hold one. Bytes after the last
// record are no reason: the records before them are whole.
Message ImageFault(const uint8_t* header, uint64_t fileSize)
{
    // Has to come first: the count is read from offset 210, which a shorter file does not have.
    if (fileSize < ProjectHeaderSize)
        return CoreText("文件长度为 %1 字节，不是有效的项目文件（至少应为 %2 字节）",
                        {std::to_string(fileSize), std::to_string(ProjectHeaderSize)});
    const unsigned count = Get16(header + VarCountOffset);
    if (count > MaxVarCount)
        return CoreText("变量个数 %1 超过 %2", {std::to_string(count), std::to_string(MaxVarCount)});
    // Three records need 212 + 3 * 128 = 596 bytes; 595 are refused, 597 pass with one byte to
    // ignore.
    if (fileSize < ImageSize(count))
        return CoreText("文件长度为 %1 字节，不是有效的项目文件（应为 %2 字节）",
                        {std::to_string(fileSize), std::to_string(ImageSize(count))});
    return {};
}

} // namespace

std::string ProjectImage(const Project& project)
{
    // The table never holds more; the clamp keeps a broken count from reading past it.
    const size_t count = std::min<size_t>(project.VarCount, MaxVarCount);
    std::string image(ImageSize(count), '\0');
    auto* out = reinterpret_cast<uint8_t*>(image.data());
    const DeviceParams& p = project.Params;
    Put16(out + UartCodeOffset, p.UartCode);
    Put16(out + PLCAddrOffset, static_cast<uint16_t>(p.PLCAddr));
    Put16(out + PLCVarOffset, p.PLCVar);
    Put16(out + PLCBVarOffset, p.PLCBVar);
    Put16(out + UploadTimeOffset, static_cast<uint16_t>(p.UploadTime));
    std::memcpy(out + CloudAddrOffset, p.CloudAddr.data(), p.CloudAddr.size());
    std::memcpy(out + CloudPortOffset, p.CloudPort.data(), p.CloudPort.size());
    std::memcpy(out + DeviceIDOffset, p.DeviceID.data(), p.DeviceID.size());
    std::memcpy(out + DeviceKeyOffset, p.DeviceKey.data(), p.DeviceKey.size());
    // Writes the clamped count, so the header agrees with the number of records that follow.
    Put16(out + VarCountOffset, static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i)
        std::memcpy(out + ProjectHeaderSize + i * VarRecord::Size, project.VarTable[i].Bytes.data(),
                    VarRecord::Size);
    return image;
}

Result<> ParseProjectImage(const uint8_t* data, size_t size, Project& project, uint64_t* ignoredBytes)
{
    if (Message fault = ImageFault(data, size); !fault.Empty())
        return Fail(std::move(fault));

    DeviceParams p;
    p.UartCode = Get16(data + UartCodeOffset);
    p.PLCAddr = static_cast<int16_t>(Get16(data + PLCAddrOffset));
    p.PLCVar = Get16(data + PLCVarOffset);
    p.PLCBVar = Get16(data + PLCBVarOffset);
    p.UploadTime = static_cast<int16_t>(Get16(data + UploadTimeOffset));
    std::memcpy(p.CloudAddr.data(), data + CloudAddrOffset, p.CloudAddr.size());
    std::memcpy(p.CloudPort.data(), data + CloudPortOffset, p.CloudPort.size());
    std::memcpy(p.DeviceID.data(), data + DeviceIDOffset, p.DeviceID.size());
    std::memcpy(p.DeviceKey.data(), data + DeviceKeyOffset, p.DeviceKey.size());
    const uint16_t count = Get16(data + VarCountOffset);

    // From here on nothing can fail, so the project is never left half replaced. Slots from count
    // upward keep their old bytes.
    project.Params = p;
    project.VarCount = count;
    for (size_t i = 0; i < count; ++i)
        std::memcpy(project.VarTable[i].Bytes.data(), data + ProjectHeaderSize + i * VarRecord::Size,
                    VarRecord::Size);
    // Cannot wrap below zero, because ImageFault has refused sizes under ImageSize(count).
    if (ignoredBytes)
        *ignoredBytes = size - ImageSize(count);
    return {};
}

Result<> ReadProjectFile(Project& project, const std::string& path, uint64_t* ignoredBytes)
{
    // No project is longer than MaxImageSize: one byte more tells a longer file
    // without reading all of it.
    Result<FileHead> read = ReadFileHead(path, MaxImageSize + 1);
    if (!read)
        return Fail(read.Error());
    const std::string& bytes = read->Bytes;
    // For a 200000-byte file with three records, 128213 bytes are read and the parser ignores
    // 127617 of them; the 71787 unread bytes bring the total to 199404, which is 200000 - 596.
    uint64_t ignored = 0;
    Result<> parsed =
        ParseProjectImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), project, &ignored);
    // Past what was read the file may go on: the bytes ignored are all it holds there.
    if (parsed.Ok() && read->Size > bytes.size())
        ignored += read->Size - bytes.size();
    if (ignoredBytes)
        *ignoredBytes = parsed.Ok() ? ignored : 0;
    return parsed;
}

Message TrailingBytesNote(uint64_t ignoredBytes)
{
    return CoreText("文件在最后一个变量之后还有 %1 字节，已忽略。文件本身不变，保存时不再写入这些字节。",
                    {std::to_string(ignoredBytes)});
}

Message ExportOntoProjectRefusal(const std::string& projectPath, const std::string& target)
{
    // An untitled project has no file that an export could overwrite.
    if (projectPath.empty() || !SameFile(projectPath, target))
        return {};
    return CoreText("不能导出到项目文件本身：%1", {target});
}

Result<> WriteProjectFile(const Project& project)
{
    if (project.ProjectPath.empty())
        return Fail(CoreText("没有指定项目文件名"));
    return ReplaceFileContents(project.ProjectPath, ProjectImage(project));
}

namespace {

// The parameters as the communication tab leaves them when it shows them and
// commits them back untouched.
DeviceParams Settled(DeviceParams p)
{
    // ShowParams leaves the serial selectors at their defaults, so the store below gives any
    // parameters the same UartCode, and a difference there drops out of the comparison.
    ParamsEntry shown = ShowParams(p);
    // A stored time of 0 settles to 6, so 0 and 6 compare as equal.
    shown.UploadValue = LimitUploadTime(p.UploadTime);
    StoreParamsEntry(p, shown);
    return p;
}

} // namespace

void MarkSaved(Project& project)
{
    project.SavedParams = project.Params;
}

bool ParamsModified(const Project& project)
{
    // Both sides are settled, so a file with an unusual stored value does not look changed merely
    // because the tab was shown and committed.
    return !(Settled(project.Params) == Settled(project.SavedParams));
}

void StartProject(Project& project, const std::optional<CloudTexts>& cloud)
{
    if (cloud) {
        DeviceParams& p = project.Params;
        SetParamText(p.CloudAddr, cloud->Address);
        SetParamText(p.CloudPort, cloud->Port);
        SetParamText(p.DeviceID, cloud->DeviceID);
        SetParamText(p.DeviceKey, cloud->DeviceKey);
    }
    // Must follow the cloud texts; marked earlier, the defaults just filled in would count as
    // unsaved changes.
    MarkSaved(project);
}
