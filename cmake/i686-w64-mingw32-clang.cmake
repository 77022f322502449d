# Cross-build for 32-bit Windows with clang instead of GCC.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
set(MINGW_COMPILER clang)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
