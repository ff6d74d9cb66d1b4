# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model,
# which std::thread needs). The core's programs are linked statically: no DLLs
# beside them; the whole program shares the C++ runtime's DLLs with Qt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# DTU_WINDOWS_PREFIXES: where the libraries built for Windows are (Qt and the
# others, scripts/windows-deps).
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${DTU_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
if(DTU_CORE_ONLY)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
