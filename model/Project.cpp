/*
 * Deletes one record by handing RemoveRecords a one-element index list.
 */
#include "Project.h"

#include "TableOps.h"

void DeleteRecord(Project& project, int index)
{
    RemoveRecords(project, {index});
}
