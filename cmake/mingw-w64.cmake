# Cross build for Windows with Debian's mingw-w64 (its POSIX-threads flavour, for std::thread).
# PONDMARK_WINDOWS_ARCH picks x86_64 (the default) or i686.
if(NOT PONDMARK_WINDOWS_ARCH)
    set(PONDMARK_WINDOWS_ARCH x86_64)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PONDMARK_WINDOWS_ARCH)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${PONDMARK_WINDOWS_ARCH})
set(triple ${PONDMARK_WINDOWS_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The programs link their run times statically, but for those linked with Qt (CMakeLists.txt).
