#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Project.h"

constexpr size_t ProjectHeaderSize = 212;

struct FileResult {
    bool Ok = true;
    std::string Reason;  // UTF-8, for the user, when !Ok
};

// The bytes of the .cloud2 file for the project: the 212-byte header, then
// VarCount records of 128 bytes, little-endian.
std::string ProjectImage(const Project& project);

// Checks the bytes as a whole before it changes anything; on success replaces the
// device parameters, VarCount and records 0 to VarCount - 1.
FileResult ParseProjectImage(const uint8_t* data, size_t size, Project& project);

FileResult ReadProjectFile(Project& project, const std::string& path);

// Writes to ProjectPath through a temporary file in the same folder, renamed
// over the target, so a failed save leaves the previous file whole.
FileResult WriteProjectFile(const Project& project);

// Unsaved-change tracking: the project differs from what was last opened or saved.
// Differences that only showing and committing the communication tab untouched
// would make (the fixed serial selectors, the upload time's limits) do not count.
void MarkSaved(Project& project);
bool IsModified(const Project& project);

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
