# Tests of the core that needs no Qt, for the Windows cross build: GoogleTest
# built from the sources Debian ships, one program per folder, the POSIX-only
# cases left out. The programs run under Wine (scripts/windows-test).
include(${CMAKE_SOURCE_DIR}/cmake/GoogleTestSources.cmake)

function(dtu_core_test name)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} gtest gmock gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    add_test(NAME ${name} COMMAND ${name})
endfunction()

set(T ${CMAKE_CURRENT_SOURCE_DIR})
dtu_core_test(files_tests LIBS dtu_files SOURCES ${T}/files/test_safefile.cpp ${T}/files/test_safefile_windows.cpp)
# test_projectfile.cpp checks POSIX modes and errno texts; its byte layout cases
# are covered for Windows by test_projectbytes.cpp.
dtu_core_test(model_tests LIBS dtu_model SOURCES
    ${T}/model/test_params.cpp ${T}/model/test_record.cpp ${T}/model/test_rows.cpp
    ${T}/model/test_varentry.cpp ${T}/model/test_projectbytes.cpp ${T}/model/test_addrnotation.cpp)
dtu_core_test(codec_tests LIBS dtu_gbk_text SOURCES ${T}/codec/test_gbktext.cpp)
dtu_core_test(device_tests LIBS dtu_device_core SOURCES
    ${T}/device/test_exchange.cpp ${T}/device/test_download.cpp ${T}/device/test_keymask.cpp ${T}/device/test_portnames.cpp
    ${T}/device/test_plcread.cpp)
