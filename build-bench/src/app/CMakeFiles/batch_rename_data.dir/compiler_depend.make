# Empty custom commands generated dependencies file for batch_rename_data.
# This may be replaced when dependencies are built.
