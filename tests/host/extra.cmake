# The host's tests reach into its interpreter and start tovhost.exe itself.
target_link_libraries(test_host PRIVATE tovhost_lib)
add_dependencies(test_host tovhost)
# Every example macro must keep running against the library as built.
file(GLOB tov_examples CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.tov)
foreach(example IN LISTS tov_examples)
  get_filename_component(example_name ${example} NAME_WE)
  add_test(NAME host_example_${example_name} COMMAND tovhost run ${example}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  # Examples may show dialogs: each takes a display of its own.
  set_tests_properties(host_example_${example_name} PROPERTIES RESOURCE_GROUPS display:1)
endforeach()
# The example dialogs used through real input: tovhost test replays a user's
# part against each and checks what the controls hold.
file(GLOB tov_replays CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/replay/*.tov)
add_test(NAME host_replay_examples COMMAND tovhost test ${tov_replays} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(host_replay_examples PROPERTIES RESOURCE_GROUPS display:1 TIMEOUT 120)
# Every example block of the reference (docs/*.md and docs/ja/*.md) runs through
# tovhost and must give the answers and output the page states.
find_program(TOV_PYTHON3 python3 REQUIRED)
add_test(NAME docs_examples
         COMMAND ${TOV_PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/check-docs.py --bin ${CMAKE_BINARY_DIR}/bin
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(docs_examples PROPERTIES RESOURCE_GROUPS display:1 RESOURCE_LOCK shared_vars TIMEOUT 300)
