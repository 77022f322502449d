# The object layer's four libraries as a package: each is MenuDemo::<name>
# both in this build (an alias) and installed (an exported target).
include(CMakePackageConfigHelpers)

# What the layer's headers need of windows.h, for every program that
# includes them: distinct handle types (the layer's functions link by
# their parameter types, HWND and HMENU among them) and the Windows 7 API
# level (MENUITEMINFOA with hbmpItem). These travel with the targets.
set(MENUDEMO_PLATFORM_DEFINITIONS STRICT _WIN32_WINNT=0x0601)

# The product's own strictness, private to its targets: warnings as errors,
# no exceptions, no RTTI, and nothing it does not use: no unwind tables
# (nothing unwinds without exceptions), and each function and datum in a
# section of its own, so that the program's link (--gc-sections) drops what
# nothing calls. And a trimmed windows.h (neither define changes a
# declaration the headers use, so users need not share them).
# The program links menudemo_options; the libraries take the same flags
# directly, so nothing of it shows in the exported targets.
set(MENUDEMO_STRICT_OPTIONS -Wall -Wextra -Werror
  -ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables -fno-unwind-tables
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
set(MENUDEMO_STRICT_DEFINITIONS WIN32_LEAN_AND_MEAN NOMINMAX)
add_library(menudemo_options INTERFACE)
target_compile_options(menudemo_options INTERFACE ${MENUDEMO_STRICT_OPTIONS})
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
  target_compile_definitions(${name} PUBLIC ${MENUDEMO_PLATFORM_DEFINITIONS})
  target_compile_features(${name} PUBLIC cxx_std_17)
  target_compile_options(${name} PRIVATE ${MENUDEMO_STRICT_OPTIONS})
  target_compile_definitions(${name} PRIVATE ${MENUDEMO_STRICT_DEFINITIONS})

  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/MenuDemo/*.h)
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/MenuDemo)
  install(TARGETS ${name} EXPORT MenuDemoTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# The package files, once all four libraries exist. The version file also
# refuses a package built for the other pointer size.
function(menudemo_install_layer)
  set(destination ${CMAKE_INSTALL_LIBDIR}/cmake/MenuDemo)
  install(EXPORT MenuDemoTargets NAMESPACE MenuDemo:: DESTINATION ${destination})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/MenuDemoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/MenuDemoConfig.cmake INSTALL_DESTINATION ${destination})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/MenuDemoConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/MenuDemoConfig.cmake ${PROJECT_BINARY_DIR}/MenuDemoConfigVersion.cmake
    DESTINATION ${destination})
endfunction()
