# Empty custom commands generated dependencies file for batch_rename_ui_autogen.
# This may be replaced when dependencies are built.
