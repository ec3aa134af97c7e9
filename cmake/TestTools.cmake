# What the tests and the benchmarks need beyond the program, each with the
# Debian package that brings it (scripts/install-deps.sh --all installs
# them all). DORVANTA_TESTS and DORVANTA_BENCHMARKS are ON, OFF or AUTO:
# AUTO, the default, builds them when everything they need is installed and
# otherwise names what is missing in one line and leaves them out, so that
# a plain configure with only the program's packages builds the program; ON
# fails instead, as the test command wants.

# Appends to `missing` the package of each thing the tests need that is not
# found; what is found stays in the cache for the tests' own files.
macro(dorvanta_find_test_tools)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    list(APPEND missing libgtest-dev)
  endif()
  find_package(Qt6 QUIET COMPONENTS Test)
  if(NOT Qt6Test_FOUND)
    list(APPEND missing qt6-base-dev)
  endif()
  foreach(tool XVFB:Xvfb:xvfb CLANG_FORMAT:clang-format:clang-format
               DESKTOP_FILE_VALIDATE:desktop-file-validate:desktop-file-utils
               APPSTREAMCLI:appstreamcli:appstream WESTON:weston:weston)
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 var)
    list(GET tool 1 program)
    list(GET tool 2 package)
    find_program(${var} NAMES ${program})
    if(NOT ${var})
      list(APPEND missing ${package})
    endif()
  endforeach()
  # Qt's Wayland platform, for the window tests' run on a compositor.
  find_file(DORVANTA_QT_WAYLAND_PLUGIN libqwayland-generic.so
    PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms NO_DEFAULT_PATH)
  if(NOT DORVANTA_QT_WAYLAND_PLUGIN)
    list(APPEND missing qt6-wayland)
  endif()
  # Debian's own python3 reads the iCalendar output with python3-icalendar:
  # another python3 earlier in PATH would not see Debian's modules.
  set(DORVANTA_PYTHON3 /usr/bin/python3)
  execute_process(COMMAND ${DORVANTA_PYTHON3} -c "import icalendar"
    RESULT_VARIABLE no_icalendar OUTPUT_QUIET ERROR_QUIET)
  if(no_icalendar)
    list(APPEND missing python3-icalendar)
  endif()
endmacro()

macro(dorvanta_find_bench_tools)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    list(APPEND missing libbenchmark-dev)
  endif()
  find_package(Qt6 QUIET COMPONENTS Test)
  if(NOT Qt6Test_FOUND)
    list(APPEND missing qt6-base-dev)
  endif()
endmacro()

# Decides whether DORVANTA_<WHAT> (TESTS or BENCHMARKS) is built, leaving
# DORVANTA_BUILD_<WHAT> true or false.
function(dorvanta_decide what)
  set(setting ${DORVANTA_${what}})
  set(DORVANTA_BUILD_${what} OFF PARENT_SCOPE)
  if(NOT setting OR setting STREQUAL "OFF")
    return()
  endif()
  set(missing)
  if(what STREQUAL "TESTS")
    dorvanta_find_test_tools()
  else()
    dorvanta_find_bench_tools()
  endif()
  string(TOLOWER "${what}" name)
  if(missing)
    list(REMOVE_DUPLICATES missing)
    list(JOIN missing " " packages)
    if(setting STREQUAL "AUTO")
      message(STATUS "The ${name} are left out: apt-get install ${packages} "
                     "(or scripts/install-deps.sh --all) to build them")
      return()
    endif()
    message(FATAL_ERROR "The ${name} need packages that are not installed: "
                        "apt-get install ${packages} (or scripts/install-deps.sh --all)")
  endif()
  set(DORVANTA_BUILD_${what} ON PARENT_SCOPE)
endfunction()
