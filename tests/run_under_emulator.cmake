# Runs one Qt Test executable under the cross-compiling emulator (Wine) with its log in a file,
# prints the log, and fails when the test failed.
get_filename_component(log_dir "${LOG}" DIRECTORY)
file(MAKE_DIRECTORY "${log_dir}")
file(REMOVE "${LOG}")
execute_process(COMMAND ${EMULATOR} "${EXE}" ${ARGS} -o "Z:${LOG},txt" RESULT_VARIABLE rc)
if(EXISTS "${LOG}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${LOG}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} exited with ${rc}")
endif()
