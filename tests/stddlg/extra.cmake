# Real input and window search come from the dialog tests' helpers.
target_sources(test_stddlg PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/dialog/gui_input.cpp)
target_include_directories(test_stddlg PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/dialog)
