
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/build-bench/src/app/batch-rename_autogen/mocs_compilation.cpp" "src/app/CMakeFiles/batch-rename.dir/batch-rename_autogen/mocs_compilation.cpp.o" "gcc" "src/app/CMakeFiles/batch-rename.dir/batch-rename_autogen/mocs_compilation.cpp.o.d"
  "/work/wt/src/app/main.cpp" "src/app/CMakeFiles/batch-rename.dir/main.cpp.o" "gcc" "src/app/CMakeFiles/batch-rename.dir/main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/build-bench/src/app/CMakeFiles/batch_rename_ui.dir/DependInfo.cmake"
  "/work/wt/build-bench/src/core/CMakeFiles/batch_rename_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
