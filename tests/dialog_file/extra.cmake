# Real input and window search come from the dialog tests' helpers.
target_sources(test_dialog_file PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/dialog/gui_input.cpp)
target_include_directories(test_dialog_file PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/dialog)
