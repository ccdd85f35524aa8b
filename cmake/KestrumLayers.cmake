# The layers of the code, enforced by the include paths. Sources include headers by their path
# from the project root ("platform/ui.h"), but no target sees the root: each one sees only the
# headers that it and the targets it links expose. A core source that includes "platform/ui.h"
# does not compile. tools/check_layers.py checks the same rules over every file, headers included
# (a header that no source of its own layer includes escapes the compiler).
#
#   kestrum_expose(TARGET [PRIVATE] PATH...)
#
# exposes each PATH (a directory or a header, from the project root) to TARGET and to whatever
# links it (with PRIVATE, to TARGET alone), through symbolic links in <build>/layers/.

function(kestrum_expose target)
  set(scope PUBLIC)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  if(ARGV1 STREQUAL "PRIVATE")
    set(scope PRIVATE)
    set(root "${root}.private")
    list(POP_FRONT ARGN)
  endif()
  set(wanted "")
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${path}")
      message(FATAL_ERROR "kestrum_expose(${target}): ${path} does not exist")
    endif()
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${root}/${path}" SYMBOLIC)
    list(APPEND wanted "${root}/${path}")
  endforeach()
  # A path exposed by an earlier configure and dropped since is no longer seen.
  file(GLOB_RECURSE links LIST_DIRECTORIES true "${root}/*")
  foreach(link IN LISTS links)
    if(IS_SYMLINK "${link}" AND NOT link IN_LIST wanted)
      file(REMOVE "${link}")
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} "${root}")
  # The static libraries, for the test that no second copy of them goes into the window module.
  if(type STREQUAL "STATIC_LIBRARY" AND scope STREQUAL "PUBLIC")
    set_property(GLOBAL APPEND PROPERTY KESTRUM_STATIC_LIBRARIES ${target})
  endif()
endfunction()
