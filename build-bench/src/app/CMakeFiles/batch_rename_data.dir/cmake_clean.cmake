file(REMOVE_RECURSE
  "CMakeFiles/batch_rename_data"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/batch_rename_data.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
