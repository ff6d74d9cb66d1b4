#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Project.h"
#include "SafeFile.h"

constexpr size_t ProjectHeaderSize = 212;

// The bytes of the .cloud2 file for the project: the 212-byte header, then
// VarCount records of 128 bytes, little-endian.
std::string ProjectImage(const Project& project);

// Checks the bytes as a whole before it changes anything; on success replaces the
// device parameters, VarCount and records 0 to VarCount - 1. Bytes after the last
// record are ignored, and counted into ignoredBytes; a file shorter than its
// VarCount needs, or one whose VarCount is above 1000, is refused.
Result<> ParseProjectImage(const uint8_t* data, size_t size, Project& project, uint64_t* ignoredBytes = nullptr);

Result<> ReadProjectFile(Project& project, const std::string& path, uint64_t* ignoredBytes = nullptr);

// What the user is told about bytes ignored after the last record.
Message TrailingBytesNote(uint64_t ignoredBytes);

// Writes to ProjectPath with ReplaceFileContents: a failed save leaves the
// previous file whole, a read-only or non-regular target is refused.
Result<> WriteProjectFile(const Project& project);

// The rule of every export (the cloud workbook and the table files, in the
// window and in dtuctl): never onto the project's own file, under any name or
// link. The refusal as the user reads it, empty for another target.
Message ExportOntoProjectRefusal(const std::string& projectPath, const std::string& target);

// Unsaved changes of the device parameters since the last open or save.
// Differences that only showing and committing the communication tab untouched
// would make (the fixed serial selectors, the upload time's limits) do not count.
void MarkSaved(Project& project);
bool ParamsModified(const Project& project);

// Cloud texts for a fresh project, GBK.
struct CloudTexts {
    std::string Address;
    std::string Port;
    std::string DeviceID;
    std::string DeviceKey;
};

// The project at program start: its start values, with the cloud texts when the
// user keeps defaults for them (cut to their fields), and nothing to save.
void StartProject(Project& project, const std::optional<CloudTexts>& cloud);
