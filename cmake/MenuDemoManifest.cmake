# The application manifest of MenuDemo's program, for any program: the ANSI
# entry points carry UTF-8 (the active code page), per-monitor DPI
# awareness, Common Controls 6, and the supported systems, Windows 7 to 11.
# One template, MenuDemo.manifest.in beside this file, serves MenuDemo and
# every user of these functions; only the program's name, version and
# description differ.

# menudemo_configure_manifest(<output> NAME <name> VERSION <version> [DESCRIPTION <text>])
# Writes the manifest to <output>, for a program whose own resource script
# compiles it in (as resource 1 of type 24, RT_MANIFEST). NAME is the
# program's assembly name (letters, digits, '.', '-', '_'); VERSION has one
# to four numbers up to 65535, the missing ones 0; DESCRIPTION defaults to
# NAME.
function(menudemo_configure_manifest output)
  cmake_parse_arguments(PARSE_ARGV 1 M "" "NAME;VERSION;DESCRIPTION" "")
  if(M_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "menudemo_configure_manifest: unknown arguments ${M_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT M_NAME MATCHES "^[A-Za-z0-9_.-]+$")
    message(FATAL_ERROR "menudemo_configure_manifest: NAME \"${M_NAME}\" is not an assembly name "
      "(letters, digits, '.', '-' and '_')")
  endif()
  if(NOT M_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "menudemo_configure_manifest: VERSION \"${M_VERSION}\" is not one to four "
      "numbers separated by dots")
  endif()
  string(REPLACE "." ";" parts "${M_VERSION}")
  foreach(part IN LISTS parts)
    if(part GREATER 65535)
      message(FATAL_ERROR "menudemo_configure_manifest: VERSION \"${M_VERSION}\": each number "
        "is at most 65535")
    endif()
  endforeach()
  list(LENGTH parts count)
  while(count LESS 4)
    list(APPEND parts 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN parts "." MENUDEMO_MANIFEST_VERSION)
  set(MENUDEMO_MANIFEST_NAME "${M_NAME}")
  if(NOT DEFINED M_DESCRIPTION)
    set(M_DESCRIPTION "${M_NAME}")
  endif()
  # The description is element text: the three characters XML reserves there.
  string(REPLACE "&" "&amp;" M_DESCRIPTION "${M_DESCRIPTION}")
  string(REPLACE "<" "&lt;" M_DESCRIPTION "${M_DESCRIPTION}")
  string(REPLACE ">" "&gt;" M_DESCRIPTION "${M_DESCRIPTION}")
  set(MENUDEMO_MANIFEST_DESCRIPTION "${M_DESCRIPTION}")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/MenuDemo.manifest.in" "${output}" @ONLY)
endfunction()

# menudemo_add_manifest(<target> NAME <name> VERSION <version> [DESCRIPTION <text>])
# Compiles the manifest into the program <target> (arguments as above). The
# target's project needs the RC language: project(<name> LANGUAGES CXX RC).
# A target that has a resource script with a manifest of its own takes
# menudemo_configure_manifest instead: a program has one manifest.
function(menudemo_add_manifest target)
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT "RC" IN_LIST languages)
    message(FATAL_ERROR "menudemo_add_manifest(${target}): the manifest is a resource; enable "
      "the RC language (project(<name> LANGUAGES CXX RC))")
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  menudemo_configure_manifest("${base}" ${ARGN})
  # CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST, by number: the script
  # then needs no header.
  file(CONFIGURE OUTPUT "${base}.rc" CONTENT "1 24 \"${base}\"\n" @ONLY)
  target_sources(${target} PRIVATE "${base}.rc")
  set_property(SOURCE "${base}.rc" TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS "${base}")
endfunction()
