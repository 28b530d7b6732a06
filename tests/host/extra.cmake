# The host's tests reach into its interpreter and start tovhost.exe itself.
target_link_libraries(test_host PRIVATE tovhost_lib)
add_dependencies(test_host tovhost)
