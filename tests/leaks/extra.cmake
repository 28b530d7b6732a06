if(TARGET tov_doubles)
  add_dependencies(${target} tov_doubles)
endif()
