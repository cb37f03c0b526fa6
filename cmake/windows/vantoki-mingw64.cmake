# The project's toolchain for Windows: the MinGW-w64 toolchain that Qt for MinGW was built with,
# and the libraries cross-built by tools/windows (libcsv, GoogleTest) in VANTOKI_WINDOWS_SYSROOT.
include(${CMAKE_CURRENT_LIST_DIR}/mingw64-posix.cmake)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTOKI_WINDOWS_SYSROOT)
if(VANTOKI_WINDOWS_SYSROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${VANTOKI_WINDOWS_SYSROOT}")
endif()
# The build machine's pkg-config knows its own libraries only, none of them built for Windows: it
# looks into the sysroot alone, where nothing is, so that optional libraries (GMime) are not found.
set(ENV{PKG_CONFIG_LIBDIR} "${VANTOKI_WINDOWS_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# CTest and the test discovery start the Windows programs through tools/wine-run, which tells
# Wine's own failure to start a program from the program's failure (see there).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run")
