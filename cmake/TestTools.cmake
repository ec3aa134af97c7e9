# Programs and libraries that only the tests need. They are looked up only
# when the tests are configured, and a missing one is named together with the
# Debian package that brings it (scripts/install-deps.sh --all installs them).
function(dorvanta_require_program var package)
  find_program(${var} NAMES ${ARGN})
  if(NOT ${var})
    message(FATAL_ERROR "The tests need '${ARGV2}', which is not installed: "
                        "apt-get install ${package} (or scripts/install-deps.sh --all)")
  endif()
endfunction()

macro(dorvanta_require_package name package)
  find_package(${name} ${ARGN} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "The tests need ${name}, which is not installed: "
                        "apt-get install ${package} (or scripts/install-deps.sh --all)")
  endif()
endmacro()
