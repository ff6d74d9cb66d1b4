# Installs the build into a fresh prefix outside the build tree, as an install
# is: the programs come without any library of their own, and the installed
# dtuctl exports a workbook and opens a station database.
# -DBUILD_DIR, -DPROJECT_FILE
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

file(GLOB_RECURSE libraries LIST_DIRECTORIES false "${prefix}/*.so" "${prefix}/*.so.*" "${prefix}/*.dll")
if(libraries OR EXISTS "${prefix}/lib")
    message(FATAL_ERROR "the install holds libraries: ${libraries}")
endif()
foreach(program dtuconfig dtuctl dtusim)
    if(NOT EXISTS "${prefix}/bin/${program}")
        message(FATAL_ERROR "${program} was not installed")
    endif()
endforeach()

execute_process(COMMAND "${prefix}/bin/dtuctl" export "${PROJECT_FILE}" "${WORK_DIR}/out.xlsx"
                RESULT_VARIABLE exported OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT exported EQUAL 0 OR NOT EXISTS "${WORK_DIR}/out.xlsx")
    message(FATAL_ERROR "the installed dtuctl could not export: ${exported}\n${out}")
endif()
file(WRITE "${WORK_DIR}/worklist.csv" "DeviceID,DeviceKey\nD001,K001\n")
execute_process(COMMAND "${prefix}/bin/dtuctl" worklist import "${WORK_DIR}/worklist.csv" --db "${WORK_DIR}/station.db"
                RESULT_VARIABLE imported OUTPUT_QUIET ERROR_VARIABLE out)
if(NOT imported EQUAL 0)
    message(FATAL_ERROR "the installed dtuctl could not open the station's database: ${imported}\n${out}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
