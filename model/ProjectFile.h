#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Project.h"
#include "SafeFile.h"

constexpr size_t ProjectHeaderSize = 212;

// The bytes of the .cloud2 file for the project: the 212-byte header, then
// VarCount records of 128 bytes, little-endian.
std::string ProjectImage(const Project& project);

// Checks the bytes as a whole before it changes anything; on success replaces the
// device parameters, VarCount and records 0 to VarCount - 1.
FileResult ParseProjectImage(const uint8_t* data, size_t size, Project& project);

FileResult ReadProjectFile(Project& project, const std::string& path);

// Writes to ProjectPath with ReplaceFileContents: a failed save leaves the
// previous file whole, a read-only or non-regular target is refused.
FileResult WriteProjectFile(const Project& project);

// Unsaved-change tracking: the project differs from what was last opened or saved.
void MarkSaved(Project& project);
bool IsModified(const Project& project);
