# 64-bit Windows: Debian's packages g++-mingw-w64-x86-64-posix and gcc-mingw-w64-x86-64-posix.
set(TALVEX_MINGW_ARCH x86_64)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
