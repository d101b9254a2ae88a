file(REMOVE_RECURSE
  "libbatch_rename_core.a"
)
