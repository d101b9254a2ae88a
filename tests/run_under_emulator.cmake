# Runs one Qt Test executable under the cross-compiling emulator (Wine) with its log in a file,
# prints the log, and fails when the test failed. A program that never started (no log at all:
# Wine's start can fail while other programs start beside it) is started once more.
get_filename_component(log_dir "${LOG}" DIRECTORY)
file(MAKE_DIRECTORY "${log_dir}")
foreach(attempt 1 2)
  file(REMOVE "${LOG}")
  execute_process(COMMAND ${EMULATOR} "${EXE}" ${ARGS} -o "Z:${LOG},txt" RESULT_VARIABLE rc)
  if(EXISTS "${LOG}")
    break()
  endif()
  message(STATUS "${EXE} did not start (exit ${rc}), starting it again")
endforeach()
if(EXISTS "${LOG}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${LOG}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} exited with ${rc}")
endif()
