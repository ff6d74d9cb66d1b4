#include "Project.h"

void DeleteRecord(Project& project, int index)
{
    if (index < 0 || index >= project.VarCount)
        return;
    project.VarCount = static_cast<uint16_t>(project.VarCount - 1);
    for (int a = index; a < project.VarCount; ++a)
        project.VarTable[a] = project.VarTable[a + 1];
}
