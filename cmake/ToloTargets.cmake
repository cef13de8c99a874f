# One library per tier (tolo_core, tolo_framework, tolo_game). Each subsystem folder adds its
# sources to its tier; src/CMakeLists.txt makes the libraries once all have.
# A build with the tests makes them shared: several hundred test programs, fuzz harnesses and
# benchmarks each carrying a static copy of the tiers with their debug information came to
# some 11 GB per build tree, more than a test machine's disk may hold for the three trees of a
# test run. The program a player gets (scripts/run.sh, no tests) keeps them static.
option(TOLO_SHARED_TIERS "Build the tiers as shared libraries" ${TOLO_BUILD_TESTS})
function(tolo_target_defaults target)
  target_compile_options(${target} PRIVATE ${TOLO_WARNING_FLAGS})
endfunction()

# tolo_tier_sources(<tier> [LIBS outside libraries...]) in a subsystem folder's
# CMakeLists.txt: every source below the folder, sub-folders included, joins the tier.
function(tolo_tier_sources tier)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set_property(GLOBAL APPEND PROPERTY TOLO_TIER_SOURCES_${tier} ${sources})
  set_property(GLOBAL APPEND PROPERTY TOLO_TIER_LIBS_${tier} ${ARG_LIBS})
endfunction()

# tolo_make_tier(<tier> [lower tier libraries...]): the library tolo_<tier> from what the
# folders added. A tier without sources yet is an interface target, so dependants link.
function(tolo_make_tier tier)
  set(name tolo_${tier})
  get_property(sources GLOBAL PROPERTY TOLO_TIER_SOURCES_${tier})
  get_property(libs GLOBAL PROPERTY TOLO_TIER_LIBS_${tier})
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled STREQUAL "")
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN} ${libs})
    return()
  endif()
  if(TOLO_SHARED_TIERS)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN} ${libs})
  tolo_target_defaults(${name})
endfunction()
