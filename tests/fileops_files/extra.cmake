# A failing copy on a volume that fills up: the test runs once more with a
# small volume mounted for it.
add_test(NAME fileops_files.FullVolume
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fileops_files/small_volume.sh
                 ${CMAKE_SOURCE_DIR}/scripts/wine-run $<TARGET_FILE:test_fileops_files> --gtest_filter=FullVolume*
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
