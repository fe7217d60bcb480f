# The fuzz targets: fuzz/<name>.cpp each, corpus in fuzz/corpus/<name>/, crash inputs found in
# fuzz/crashes/<name>/. Shared by the fuzz build and the replay test of the normal build.
set(KZ_FUZZ_TARGETS number_helpers recordset_filter settings_file calc_diameters calc_passes)
set(KZ_FUZZ_DIR ${CMAKE_SOURCE_DIR}/fuzz)
