# Shared part of the MinGW-w64 toolchain files, for the MINGW_TRIPLE that
# the including file sets: GCC's posix-thread compilers (the win32 thread
# model lacks std::mutex, which GoogleTest needs), or, where the including
# file sets MINGW_COMPILER to clang, Debian's clang for the same target with
# that GCC's C++ library and runtime, linked by the MinGW binutils' GNU ld.
# No emulator: a project that runs what it builds names one itself
# (-DCMAKE_CROSSCOMPILING_EMULATOR=wine).
set(CMAKE_SYSTEM_NAME Windows)

if(MINGW_COMPILER STREQUAL "clang")
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${MINGW_TRIPLE})
  set(CMAKE_CXX_COMPILER_TARGET ${MINGW_TRIPLE})
  # Clang does not recognise Debian's GCC folders (12-posix), so it is told
  # where that GCC's C++ headers and libraries are.
  execute_process(COMMAND ${MINGW_TRIPLE}-g++-posix -print-libgcc-file-name
    OUTPUT_VARIABLE mingw_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE mingw_status)
  if(NOT mingw_status EQUAL 0 OR NOT EXISTS "${mingw_libgcc}")
    message(FATAL_ERROR "clang for ${MINGW_TRIPLE} uses the C++ library of ${MINGW_TRIPLE}-g++-posix, "
      "which is not installed (Debian's g++-mingw-w64)")
  endif()
  get_filename_component(mingw_gcc_dir "${mingw_libgcc}" DIRECTORY)
  set(mingw_cxx "${mingw_gcc_dir}/include/c++")
  set(CMAKE_CXX_FLAGS_INIT
    "-stdlib++-isystem ${mingw_cxx} -stdlib++-isystem ${mingw_cxx}/${MINGW_TRIPLE} -stdlib++-isystem ${mingw_cxx}/backward")
  # The posix thread model's runtime (winpthread), as GCC links it.
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${mingw_gcc_dir} -pthread")
else()
  set(CMAKE_C_COMPILER   ${MINGW_TRIPLE}-gcc-posix)
  set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
endif()
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
