# Empty dependencies file for batch_rename_ui.
# This may be replaced when dependencies are built.
