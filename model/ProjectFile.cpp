#include "ProjectFile.h"

std::string ProjectImage(const Project&) { return {}; }
FileResult ParseProjectImage(const uint8_t*, size_t, Project&) { return {false, "not built yet"}; }
FileResult ReadProjectFile(Project&, const std::string&) { return {false, "not built yet"}; }
FileResult WriteProjectFile(const Project&) { return {false, "not built yet"}; }
void MarkSaved(Project&) {}
bool IsModified(const Project&) { return false; }
