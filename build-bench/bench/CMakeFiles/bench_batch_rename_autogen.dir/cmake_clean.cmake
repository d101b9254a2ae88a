file(REMOVE_RECURSE
  "CMakeFiles/bench_batch_rename_autogen"
  "bench_batch_rename_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/bench_batch_rename_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
