# The workbench's tests start tovhost.exe as tests/host does, with its helpers.
target_link_libraries(test_workbench PRIVATE tovhost_lib)
target_include_directories(test_workbench PRIVATE ${CMAKE_SOURCE_DIR}/tests/host)
add_dependencies(test_workbench tovhost)
# The xdotool helpers of the dialog tests: replay is compared with them.
target_sources(test_workbench PRIVATE ${CMAKE_SOURCE_DIR}/tests/dialog/gui_input.cpp)
target_include_directories(test_workbench PRIVATE ${CMAKE_SOURCE_DIR}/tests/dialog)
