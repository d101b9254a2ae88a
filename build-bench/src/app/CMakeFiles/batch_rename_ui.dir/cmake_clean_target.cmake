file(REMOVE_RECURSE
  "libbatch_rename_ui.a"
)
