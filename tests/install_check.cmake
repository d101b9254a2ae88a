# Installs the build into a fresh prefix, puts the layout checker into its bin/ folder, and runs
# it from another working directory.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
foreach(f bin/batch-rename share/batch-rename/images/qq.png share/batch-rename/images/wx.png
          share/batch-rename/data/pinyin_readings.txt share/applications/batch-rename.desktop
          share/icons/hicolor/64x64/apps/batch-rename.png)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
file(COPY "${CHECKER}" DESTINATION "${PREFIX}/bin")
get_filename_component(name "${CHECKER}" NAME)
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
execute_process(COMMAND "${PREFIX}/bin/${name}" WORKING_DIRECTORY "${PREFIX}/elsewhere" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed layout check failed")
endif()
