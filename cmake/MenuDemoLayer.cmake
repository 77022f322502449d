# The object layer's five libraries as a package: each is MenuDemo::<name>
# both in this build (an alias) and installed (an exported target).
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/MenuDemoManifest.cmake)

# The package's files are installed when MenuDemo is the project being
# built; a project that takes the layer in with add_subdirectory installs
# only its own, unless it asks for the layer's too.
option(MENUDEMO_INSTALL "Install the layer's package (headers, libraries, CMake files)" ${MENUDEMO_TOP_LEVEL})

# The product's own strictness, private to its targets: warnings as errors,
# no exceptions, no RTTI, and nothing it does not use: no unwind tables
# (nothing unwinds without exceptions), and each function and datum in a
# section of its own, so that the program's link (--gc-sections) drops what
# nothing calls. GCC's and Clang's spelling; another compiler gets none.
# The program links menudemo_options; the libraries take the same flags
# directly, so nothing of it shows in the exported targets.
set(MENUDEMO_STRICT_OPTIONS
  "$<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wall;-Wextra;-Werror;-ffunction-sections;-fdata-sections;-fno-asynchronous-unwind-tables;-fno-unwind-tables;-fno-exceptions;-fno-rtti>")

# Link-time optimisation of the programs, GCC's optimised builds of this
# project only: the program's link sees the layer whole, inlines across its
# modules and keeps one copy of what several inlined; each source keeps its
# own -O level. The objects are fat, machine code beside the compiler's own
# form. GNU ld cannot mix the two: a link that is not optimised takes an
# inline function from the compiler's form and again from a plain object,
# and fails on the pair. So every other link of the tree says -fno-lto
# (menudemo_link_time_optimised), and the package's archives are installed
# with the compiler's form taken out. Clang's would need its own linker;
# GCC 12 for 64-bit Windows stops with an internal error in the link's
# code generation (the prologue of a function that saves registers). The
# build that traps on undefined behaviour keeps plain links: the link's
# code generation would call the sanitizer's runtime instead of trapping.
if(MENUDEMO_TOP_LEVEL AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SIZEOF_VOID_P EQUAL 4
   AND NOT MENUDEMO_UBSAN)
  option(MENUDEMO_LTO "Optimise the programs of GCC's Release builds at link time" ON)
else()
  set(MENUDEMO_LTO OFF)
endif()
set(menudemo_lto "$<AND:$<BOOL:${MENUDEMO_LTO}>,$<CONFIG:Release,RelWithDebInfo>>")
set(MENUDEMO_LTO_COMPILE_OPTIONS "$<$<AND:${menudemo_lto},$<COMPILE_LANGUAGE:CXX>>:-flto;-ffat-lto-objects>")
list(APPEND MENUDEMO_STRICT_OPTIONS "${MENUDEMO_LTO_COMPILE_OPTIONS}")
# The layer is built for Windows 7 on, whatever windows.h would pick, and
# with a trimmed windows.h. None of these travels with the targets: the
# headers define nothing for their users and check what they rely on
# instead (MenuDemo/Platform.h), and neither WIN32_LEAN_AND_MEAN nor
# NOMINMAX changes a declaration that they use.
set(MENUDEMO_STRICT_DEFINITIONS _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)
add_library(menudemo_options INTERFACE)
target_compile_options(menudemo_options INTERFACE "${MENUDEMO_STRICT_OPTIONS}")
target_compile_definitions(menudemo_options INTERFACE ${MENUDEMO_STRICT_DEFINITIONS})

# menudemo_layer_library(<target>): completes a module's static library
# made in the calling folder. Every header in its include/MenuDemo is part
# of its interface, included as <MenuDemo/Name.h> from the sources and the
# installed package alike; the archive carries the project's name
# (libMenuDemoUtilFunc.a, libMenuDemoMenus.a).
function(menudemo_layer_library name)
  add_library(MenuDemo::${name} ALIAS ${name})
  string(SUBSTRING ${name} 0 1 initial)
  string(SUBSTRING ${name} 1 -1 rest)
  string(TOUPPER ${initial} initial)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME MenuDemo${initial}${rest})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} PUBLIC cxx_std_17)
  target_compile_options(${name} PRIVATE "${MENUDEMO_STRICT_OPTIONS}")
  # Every program that links the layer carries it: in an optimised build it
  # is optimised for size, but for the sources each module names with
  # menudemo_hot_sources.
  target_compile_options(${name} PRIVATE
    "$<$<AND:$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>,$<CONFIG:Release,RelWithDebInfo>>:-Os>")
  target_compile_definitions(${name} PRIVATE ${MENUDEMO_STRICT_DEFINITIONS})

  if(MENUDEMO_INSTALL)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/MenuDemo/*.h)
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/MenuDemo)
    install(TARGETS ${name} EXPORT MenuDemoTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    if(MENUDEMO_LTO)
      # Machine code only: a user's link, optimised or not, on any version
      # of the compiler, takes the archive as plain objects.
      install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" -R .gnu.lto_*
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${name}>\"
        COMMAND_ERROR_IS_FATAL ANY)")
    endif()
  endif()
endfunction()

# menudemo_link_time_optimised(<target>...): programs linked with -flto
# (the program and the benchmarks that measure it); every other link of
# the tree says -fno-lto.
function(menudemo_link_time_optimised)
  set_target_properties(${ARGN} PROPERTIES MENUDEMO_LTO_LINK ON)
endfunction()
set(MENUDEMO_LTO_LINK_OPTIONS
  "$<${menudemo_lto}:$<IF:$<BOOL:$<TARGET_PROPERTY:MENUDEMO_LTO_LINK>>,-flto=auto,-fno-lto>>")

# menudemo_hot_sources(<source>...): sources of the calling folder's
# library on the path of every message (the window procedures, the
# Dispatcher's walk, the commands and context handlers), optimised for
# speed where the rest of the layer is optimised for size: built for size
# they cost the dispatch ratios of make bench a few percent. Within them,
# what runs only at a window's or an object's birth and end is marked
# [[gnu::cold]], which GCC and Clang build for size.
function(menudemo_hot_sources)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS
    "$<$<AND:$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>,$<CONFIG:Release,RelWithDebInfo>>:-O2>")
endfunction()

# The package files, once all five libraries exist: the CMake files (the
# manifest function and its template among them), the toolchain files in
# share/MenuDemo, the license, the changelog, a short README and the HTML
# reference. The version file also refuses a package
# built for the other pointer size.
function(menudemo_install_layer)
  if(NOT MENUDEMO_INSTALL)
    return()
  endif()
  set(destination ${CMAKE_INSTALL_LIBDIR}/cmake/MenuDemo)
  install(EXPORT MenuDemoTargets NAMESPACE MenuDemo:: DESTINATION ${destination})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/MenuDemoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/MenuDemoConfig.cmake INSTALL_DESTINATION ${destination})
  # A minor release adds to the layer and keeps what programs built on the
  # last one use; only a new major version may take something away.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/MenuDemoConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/MenuDemoConfig.cmake ${PROJECT_BINARY_DIR}/MenuDemoConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/MenuDemoManifest.cmake ${PROJECT_SOURCE_DIR}/cmake/MenuDemo.manifest.in
    DESTINATION ${destination})
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
    ${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake ${PROJECT_SOURCE_DIR}/cmake/x86_64-w64-mingw32.cmake
    ${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32-clang.cmake ${PROJECT_SOURCE_DIR}/cmake/x86_64-w64-mingw32-clang.cmake
    DESTINATION ${CMAKE_INSTALL_DATADIR}/MenuDemo)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/PackageReadme.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
    RENAME README.md)
  # The reference that `make docs` makes, built from the same headers into
  # this build's tree, goes with the package as HTML.
  find_program(MENUDEMO_DOXYGEN doxygen)
  if(NOT MENUDEMO_DOXYGEN)
    message(WARNING "Doxygen not found: the package is installed without its reference")
    return()
  endif()
  set(reference ${PROJECT_BINARY_DIR}/reference)
  file(GLOB public_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/*/include/MenuDemo/*.h)
  add_custom_command(OUTPUT ${reference}/html/index.html
    COMMAND ${PROJECT_SOURCE_DIR}/tools/docs ${reference}
    DEPENDS ${public_headers} ${PROJECT_SOURCE_DIR}/tools/docs
    COMMENT "The layer's reference, in ${reference}/html" VERBATIM)
  add_custom_target(MenuDemoReference ALL DEPENDS ${reference}/html/index.html)
  install(DIRECTORY ${reference}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/html)
endfunction()
