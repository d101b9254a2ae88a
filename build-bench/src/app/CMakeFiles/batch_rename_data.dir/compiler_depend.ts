# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for batch_rename_data.
