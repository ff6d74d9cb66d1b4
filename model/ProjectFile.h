#pragma once
#include <cstddef>
#include <cstdint>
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

// Unsaved changes of the device parameters since the last open or save.
void MarkSaved(Project& project);
bool ParamsModified(const Project& project);
