# Installs the build into a fresh prefix and exports a workbook with the installed
# dtuctl: the module must be the install's (in its library folder, or beside the
# program), never the build's, which stays where it was built meanwhile.
# The prefix lies outside the build tree, as an install does.
# -DBUILD_DIR, -DPROJECT_FILE, -DMODULE_DIR (relative to the prefix)
set(tmp "$ENV{TMPDIR}")
if(tmp STREQUAL "")
    set(tmp /tmp)
endif()
string(RANDOM LENGTH 8 suffix)
set(WORK_DIR "${tmp}/dtu-installed-layout-${suffix}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "install failed")
endif()
set(library "${prefix}/${MODULE_DIR}/dtuxlsx.so")
if(NOT EXISTS "${library}")
    message(FATAL_ERROR "the module was not installed as ${library}")
endif()

# Exports with the installed dtuctl; expected is the module it must load, or
# empty when it must find none. The loader's report is glibc's.
function(export_with expected)
    file(REMOVE "${WORK_DIR}/out.xlsx")
    set(ENV{LD_DEBUG} files)
    execute_process(COMMAND "${prefix}/bin/dtuctl" export "${PROJECT_FILE}" "${WORK_DIR}/out.xlsx"
                    RESULT_VARIABLE exported OUTPUT_VARIABLE out ERROR_VARIABLE loads)
    unset(ENV{LD_DEBUG})
    string(FIND "${loads}" "dtuxlsx.so [0];  generating link map" any)
    if(expected STREQUAL "")
        if(exported EQUAL 0 OR EXISTS "${WORK_DIR}/out.xlsx" OR NOT any EQUAL -1)
            message(FATAL_ERROR "without an installed module the installed dtuctl still exported")
        endif()
        return()
    endif()
    if(NOT exported EQUAL 0 OR NOT EXISTS "${WORK_DIR}/out.xlsx")
        message(FATAL_ERROR "the installed dtuctl could not export: ${exported}\n${out}")
    endif()
    string(FIND "${loads}" "file=${expected} [0];  generating link map" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the installed dtuctl did not load ${expected}")
    endif()
    # Writing needs no reader: neither its module nor libzip is loaded.
    string(FIND "${loads}" "dtuxlsxread.so" reader)
    string(FIND "${loads}" "libzip.so" zip)
    if(NOT reader EQUAL -1 OR NOT zip EQUAL -1)
        message(FATAL_ERROR "the installed dtuctl loaded the xlsx reader to export")
    endif()
endfunction()

export_with("${library}")
# A copied folder with the module beside the program.
file(RENAME "${library}" "${prefix}/bin/dtuxlsx.so")
export_with("${prefix}/bin/dtuxlsx.so")
# No module installed: the build's own is never taken instead.
file(REMOVE "${prefix}/bin/dtuxlsx.so")
export_with("")

# The station's database module is found the same way: the install's, or none.
function(worklist_with expected)
    file(REMOVE "${WORK_DIR}/station.db")
    file(WRITE "${WORK_DIR}/worklist.csv" "DeviceID,DeviceKey\nD001,K001\n")
    set(ENV{LD_DEBUG} files)
    execute_process(COMMAND "${prefix}/bin/dtuctl" worklist import "${WORK_DIR}/worklist.csv" --db "${WORK_DIR}/station.db"
                    RESULT_VARIABLE imported OUTPUT_QUIET ERROR_VARIABLE loads)
    unset(ENV{LD_DEBUG})
    string(FIND "${loads}" "dtustationdb.so [0];  generating link map" any)
    if(expected STREQUAL "")
        if(imported EQUAL 0 OR NOT any EQUAL -1)
            message(FATAL_ERROR "without an installed database module the installed dtuctl still opened the database")
        endif()
        return()
    endif()
    string(FIND "${loads}" "file=${expected} [0];  generating link map" found)
    if(NOT imported EQUAL 0 OR found EQUAL -1)
        message(FATAL_ERROR "the installed dtuctl did not open the database through ${expected}: ${imported}")
    endif()
endfunction()

set(database "${prefix}/${MODULE_DIR}/dtustationdb.so")
worklist_with("${database}")
file(REMOVE "${database}")
worklist_with("")
file(REMOVE_RECURSE "${WORK_DIR}")
