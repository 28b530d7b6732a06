# The sweep program brings its own main: it doubles as the child process that
# calls one export with every argument set.  It reads the generated export
# table, so every export added later is swept without editing the test.
set_property(TARGET ${target} PROPERTY LINK_LIBRARIES tovtest_support gtest)
target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/gen)
add_dependencies(${target} tov_export_table)
