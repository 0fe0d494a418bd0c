# 32-bit Windows: Debian's packages g++-mingw-w64-i686-posix and gcc-mingw-w64-i686-posix.
set(TALVEX_MINGW_ARCH i686)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
