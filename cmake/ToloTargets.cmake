# One static library per subsystem folder, made of every source file in it.
function(tolo_target_defaults target)
  target_compile_options(${target} PRIVATE ${TOLO_WARNING_FLAGS})
endfunction()

# tolo_add_library(<name> [PUBLIC deps...]) in a subsystem's CMakeLists.txt.
function(tolo_add_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources STREQUAL "")
    # A subsystem not built yet: an interface target keeps its dependants linking.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    string(REPLACE "PUBLIC" "INTERFACE" deps "${ARGN}")
    target_link_libraries(${name} ${deps})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} ${ARGN})
  tolo_target_defaults(${name})
endfunction()
