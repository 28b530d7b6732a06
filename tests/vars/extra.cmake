# The vars test program brings its own main: it doubles as the worker process
# that its multi-process tests start.
set_property(TARGET ${target} PROPERTY LINK_LIBRARIES tovtest_support gtest)

# Persistent variables across a restart of the wineserver.  The restart ends
# every Wine process of the prefix, so this test runs alone.
add_test(NAME vars.RestartKeepsPersistentVariables
         COMMAND sh ${dir}/restart_keeps_persistent.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:${target}>)
set_tests_properties(vars.RestartKeepsPersistentVariables PROPERTIES RUN_SERIAL TRUE TIMEOUT 120)
