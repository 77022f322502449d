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
  # GNU ld writes the list of static constructors (.ctors, which Clang uses
  # for MinGW) right behind the last .text$ section, unaligned. GCC's
  # assembler pads every section to its alignment, Clang's does not: where
  # Clang's code ends .text off a word boundary, ld pads between the list's
  # head and its entries, the start-up code walks the padding as an entry
  # and the program crashes before main. So every link takes one more
  # section, named to sort last and 16 bytes at a 16-byte boundary, after
  # which the list starts aligned; its symbol, asked for, keeps it through
  # --gc-sections.
  set(mingw_text_end "${CMAKE_BINARY_DIR}/CMakeFiles/menudemo-text-end-${MINGW_TRIPLE}.o")
  if(NOT EXISTS "${mingw_text_end}")
    file(WRITE "${mingw_text_end}.s" ".section \".text$~~~\",\"xr\"\n.p2align 4\n"
      ".globl menudemo_text_end\nmenudemo_text_end:\n.fill 16, 1, 0xcc\n")
    execute_process(COMMAND clang --target=${MINGW_TRIPLE} -c "${mingw_text_end}.s" -o "${mingw_text_end}"
      RESULT_VARIABLE mingw_status)
    if(NOT mingw_status EQUAL 0)
      message(FATAL_ERROR "clang for ${MINGW_TRIPLE} could not assemble ${mingw_text_end}.s")
    endif()
  endif()
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " \"${mingw_text_end}\" -Wl,--undefined=menudemo_text_end")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
else()
  set(CMAKE_C_COMPILER   ${MINGW_TRIPLE}-gcc-posix)
  set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
endif()
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
