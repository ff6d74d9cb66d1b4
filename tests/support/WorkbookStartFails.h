#pragma once

// While one lives, libxlsxwriter starts no workbook, as when it cannot: the
// test program is linked with -Wl,--wrap=workbook_new_opt and
// WorkbookStartFails.cpp (tests/CMakeLists.txt, dtu_workbook_start_fails).
class WorkbookStartFails {
public:
    WorkbookStartFails();
    ~WorkbookStartFails();
    WorkbookStartFails(const WorkbookStartFails&) = delete;
    WorkbookStartFails& operator=(const WorkbookStartFails&) = delete;
};
