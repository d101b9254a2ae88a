# Install-time step of the Windows program: copies beside it every DLL that it and its plugins
# load from DIRECTORIES (Qt, PCRE2, ICU, the compiler's runtime). The system's own DLLs are not
# found there and stay out. Run through install(CODE) with EXECUTABLE, MODULES, DIRECTORIES and
# STRIP.

cmake_policy(VERSION 3.25)

# Read on Linux, a PE file's DLL names come lower-cased while the files keep their case: match
# them by lower-cased name.
set(known "")
foreach(dir IN LISTS DIRECTORIES)
  file(GLOB dlls "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" lower)
    if(NOT DEFINED "path_${lower}")
      set("path_${lower}" "${dll}")
      list(APPEND known "${lower}")
    endif()
  endforeach()
endforeach()

set(found "")
set(libraries "")
while(TRUE)
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${EXECUTABLE}"
    MODULES ${MODULES}
    LIBRARIES ${libraries}
    DIRECTORIES ${DIRECTORIES}
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved)
  set(more FALSE)
  foreach(name IN LISTS resolved unresolved)
    get_filename_component(name "${name}" NAME)
    string(TOLOWER "${name}" lower)
    if(lower IN_LIST known AND NOT lower IN_LIST found)
      list(APPEND found "${lower}")
      list(APPEND libraries "${path_${lower}}")
      set(more TRUE)
    endif()
  endforeach()
  if(NOT more)
    break()
  endif()
endwhile()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE SHARED_LIBRARY FILES ${libraries})

# A stripped install (packages) strips the deployed DLLs and plugins too.
if(CMAKE_INSTALL_DO_STRIP AND STRIP)
  foreach(file IN LISTS libraries MODULES)
    get_filename_component(name "${file}" NAME)
    if(file IN_LIST MODULES)
      set(installed "${file}")
    else()
      set(installed "${CMAKE_INSTALL_PREFIX}/${name}")
    endif()
    execute_process(COMMAND "${STRIP}" --strip-unneeded "${installed}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "could not strip ${installed}")
    endif()
  endforeach()
endif()
