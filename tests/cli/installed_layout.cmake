# Installs the build into a fresh prefix and exports a workbook with the installed
# dtuctl: the module must be the one installed beside it, not the build's.
# -DBUILD_DIR, -DPROJECT_FILE, -DWORK_DIR
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "install failed")
endif()
set(ENV{LD_DEBUG} files)
execute_process(COMMAND "${WORK_DIR}/prefix/bin/dtuctl" export "${PROJECT_FILE}" "${WORK_DIR}/out.xlsx"
                RESULT_VARIABLE exported OUTPUT_VARIABLE out ERROR_VARIABLE loads)
if(NOT exported EQUAL 0 OR NOT EXISTS "${WORK_DIR}/out.xlsx")
    message(FATAL_ERROR "the installed dtuctl could not export: ${exported}\n${out}")
endif()
string(FIND "${loads}" "file=${WORK_DIR}/prefix/bin/dtuxlsx.so [0];  generating link map" beside)
if(beside EQUAL -1)
    message(FATAL_ERROR "the module beside the installed dtuctl was not the one loaded")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
