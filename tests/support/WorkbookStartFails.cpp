/*
 * Calls to workbook_new_opt land in the wrapper, which returns null while the flag set by a living
 * object is on and otherwise calls the library's own function.
 */
#include "WorkbookStartFails.h"

#include <xlsxwriter.h>

namespace {

bool failing = false;

} // namespace

extern "C" {

lxw_workbook* __real_workbook_new_opt(const char* filename, lxw_workbook_options* options);

lxw_workbook* __wrap_workbook_new_opt(const char* filename, lxw_workbook_options* options)
{
    return failing ? nullptr : __real_workbook_new_opt(filename, options);
}

}

WorkbookStartFails::WorkbookStartFails()
{
    failing = true;
}

WorkbookStartFails::~WorkbookStartFails()
{
    failing = false;
}
