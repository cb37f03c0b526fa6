# Tools that write sources at build time run on the build machine: in a cross build (Windows
# from Linux) they are compiled with the build machine's own compiler ($VANTOKI_HOST_CXX, else
# c++), since a program built for the target cannot run here and the target lacks what they read
# (glibc's iconv).

# vantoki_host_tool(NAME SOURCE): the target NAME is the tool, built from SOURCE (C++ without
# libraries); ${NAME}_COMMAND names what a custom command runs.
function(vantoki_host_tool name source)
  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(${name} ${source})
    set(${name}_COMMAND ${name} PARENT_SCOPE)
    return()
  endif()
  if(DEFINED ENV{VANTOKI_HOST_CXX})
    set(host_cxx $ENV{VANTOKI_HOST_CXX})
  else()
    find_program(host_cxx NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  endif()
  get_filename_component(source ${source} ABSOLUTE)
  set(program ${CMAKE_CURRENT_BINARY_DIR}/${name}-host)
  add_custom_command(
      OUTPUT ${program}
      COMMAND ${host_cxx} -std=c++20 -O2 -Wall -Wextra -Werror -o ${program} ${source}
      DEPENDS ${source}
      COMMENT "${name} for the build machine"
  )
  add_custom_target(${name} DEPENDS ${program})
  set(${name}_COMMAND ${program} PARENT_SCOPE)
endfunction()
