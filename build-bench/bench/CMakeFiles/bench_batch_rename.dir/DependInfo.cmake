
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/bench/bench_batch_rename.cpp" "bench/CMakeFiles/bench_batch_rename.dir/bench_batch_rename.cpp.o" "gcc" "bench/CMakeFiles/bench_batch_rename.dir/bench_batch_rename.cpp.o.d"
  "/work/wt/build-bench/bench/bench_batch_rename_autogen/mocs_compilation.cpp" "bench/CMakeFiles/bench_batch_rename.dir/bench_batch_rename_autogen/mocs_compilation.cpp.o" "gcc" "bench/CMakeFiles/bench_batch_rename.dir/bench_batch_rename_autogen/mocs_compilation.cpp.o.d"
  "/work/wt/bench/bench_media.cpp" "bench/CMakeFiles/bench_batch_rename.dir/bench_media.cpp.o" "gcc" "bench/CMakeFiles/bench_batch_rename.dir/bench_media.cpp.o.d"
  "/work/wt/bench/bench_support.cpp" "bench/CMakeFiles/bench_batch_rename.dir/bench_support.cpp.o" "gcc" "bench/CMakeFiles/bench_batch_rename.dir/bench_support.cpp.o.d"
  "/work/wt/bench/bench_window.cpp" "bench/CMakeFiles/bench_batch_rename.dir/bench_window.cpp.o" "gcc" "bench/CMakeFiles/bench_batch_rename.dir/bench_window.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/build-bench/src/app/CMakeFiles/batch_rename_ui.dir/DependInfo.cmake"
  "/work/wt/build-bench/src/core/CMakeFiles/batch_rename_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
