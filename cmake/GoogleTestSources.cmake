# GoogleTest built from the sources Debian ships, for the Windows builds' tests.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its gmock-function-mocker.h compares array sizes with int: not our code to fix.
target_compile_options(gmock PRIVATE -Wno-sign-conversion)
