#include "ProjectFile.h"

#include "Params.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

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
static_assert(DeviceKeyOffset + sizeof(ParamText) == VarCountOffset);
static_assert(VarCountOffset + 2 == ProjectHeaderSize);

constexpr uint64_t ImageSize(uint64_t count)
{
    return ProjectHeaderSize + VarRecord::Size * count;
}
constexpr uint64_t MaxImageSize = ImageSize(MaxVarCount);

void Put16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Get16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

std::string OsReason(int err)
{
    return std::system_category().message(err);
}

// Why a file of fileSize bytes is no project; empty when it is one. The header is
// only looked at when the file is long enough to hold one.
std::string ImageFault(const uint8_t* header, uint64_t fileSize)
{
    if (fileSize < ProjectHeaderSize)
        return "文件长度为 " + std::to_string(fileSize) + " 字节，不是有效的项目文件（至少应为 "
            + std::to_string(ProjectHeaderSize) + " 字节）";
    const unsigned count = Get16(header + VarCountOffset);
    if (count > MaxVarCount)
        return "变量个数 " + std::to_string(count) + " 超过 " + std::to_string(MaxVarCount);
    if (fileSize != ImageSize(count))
        return "文件长度为 " + std::to_string(fileSize) + " 字节，不是有效的项目文件（应为 "
            + std::to_string(ImageSize(count)) + " 字节）";
    return {};
}

class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A name in the target's folder that no one else is using: "./.name.tmp-<pid>-<n>-<random>".
fs::path TempNameFor(const fs::path& target)
{
    static std::atomic<unsigned> serial{0};
    static std::mt19937 random{std::random_device{}()};
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return dir / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-"
                  + std::to_string(serial++) + "-" + std::to_string(random() % 1000000));
}

// Folder entries outlive a crash only once the folder itself is synced; a failure
// here loses nothing that the rename has not already made visible.
void SyncFolder(const fs::path& target)
{
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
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
    Put16(out + VarCountOffset, static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i)
        std::memcpy(out + ProjectHeaderSize + i * VarRecord::Size, project.VarTable[i].Bytes.data(),
                    VarRecord::Size);
    return image;
}

FileResult ParseProjectImage(const uint8_t* data, size_t size, Project& project)
{
    if (std::string fault = ImageFault(data, size); !fault.empty())
        return {false, std::move(fault)};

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

    project.Params = p;
    project.VarCount = count;
    for (size_t i = 0; i < count; ++i)
        std::memcpy(project.VarTable[i].Bytes.data(), data + ProjectHeaderSize + i * VarRecord::Size,
                    VarRecord::Size);
    return {};
}

FileResult ReadProjectFile(Project& project, const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {false, "无法打开文件 " + path + "：" + OsReason(errno)};
    FdCloser closer(fd);

    // No project is longer than MaxImageSize: one byte more tells a longer file
    // without reading all of it.
    std::vector<uint8_t> bytes(MaxImageSize + 1);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {false, "读取文件 " + path + " 失败：" + OsReason(errno)};
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    if (got <= MaxImageSize)
        return ParseProjectImage(bytes.data(), got, project);

    struct stat st{};
    uint64_t size = got;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > size)
        size = static_cast<uint64_t>(st.st_size);
    return {false, ImageFault(bytes.data(), size)};
}

FileResult WriteProjectFile(const Project& project)
{
    const std::string& shown = project.ProjectPath;
    if (shown.empty())
        return {false, "没有指定项目文件名"};

    fs::path target(shown);
    std::error_code ec;
    // The rename would replace a symbolic link by a file: save into the file it names.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = std::move(resolved);
    }

    // A replaced file keeps its mode; a new one gets 0666 less the umask from open.
    struct stat old{};
    const bool keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempNameFor(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return {false, "无法创建文件 " + shown + "：" + OsReason(errno)};

    if (keepMode)
        ::fchmod(fd, old.st_mode & 07777);
    const std::string image = ProjectImage(project);
    const bool written = WriteAll(fd, image) && ::fsync(fd) == 0;
    const int writeErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int err = written ? errno : writeErr;
        ::unlink(temp.c_str());
        return {false, "写入文件 " + shown + " 失败：" + OsReason(err)};
    }

    fs::rename(temp, target, ec);
    if (ec) {
        ::unlink(temp.c_str());
        return {false, "无法保存文件 " + shown + "：" + ec.message()};
    }
    SyncFolder(target);
    return {};
}

namespace {

// The file image of the project as the communication tab leaves it when it shows
// the parameters and commits them back untouched: its fixed selectors give the
// PLC serial code, the spin box holds the upload time within its limits, and the
// texts lose what lay behind their NULs. A project differing from its saved state
// only there has not been changed by the user.
std::string SettledImage(const Project& project)
{
    auto settled = std::make_unique<Project>(project);
    ParamsEntry shown = ShowParams(project);
    shown.UploadValue = LimitUploadTime(project.Params.UploadTime);
    CommitParams(*settled, shown);
    return ProjectImage(*settled);
}

} // namespace

void MarkSaved(Project& project)
{
    project.SavedImage = SettledImage(project);
}

bool IsModified(const Project& project)
{
    return SettledImage(project) != project.SavedImage;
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
    MarkSaved(project);
}
