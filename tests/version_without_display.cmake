# Starts the program with --version and with --help where no display can be reached (no DISPLAY,
# no WAYLAND_DISPLAY, no platform chosen) and checks that it answers and exits 0.
foreach(variable DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM)
  unset(ENV{${variable}})
endforeach()
foreach(option --version --help)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${option} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${option} exited with ${rc}: ${out}${err}")
  endif()
  if(option STREQUAL "--version" AND NOT out MATCHES "batch-rename ${VERSION}")
    message(FATAL_ERROR "--version printed: ${out}${err}")
  endif()
  if(option STREQUAL "--help" AND NOT out MATCHES "batch-rename")
    message(FATAL_ERROR "--help printed: ${out}${err}")
  endif()
  message(STATUS "${option}: ${out}")
endforeach()
