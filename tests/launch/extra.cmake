# The program that the launching tests start: it reports its command line,
# working directory and show command.
add_executable(launch_probe ${CMAKE_CURRENT_SOURCE_DIR}/launch/probe/launch_probe.cpp)
target_compile_options(launch_probe PRIVATE ${TOV_WARNINGS})
add_dependencies(test_launch launch_probe)
target_link_options(launch_probe PRIVATE -mwindows)
