# Every tests/<subsystem>/<Topic>Test.cpp (sub-folders included) becomes its own GoogleTest
# program, so a test under work in one topic never stops the others from building.
find_package(GTest REQUIRED)
include(GoogleTest)

# The test programs that start threads; the ThreadSanitizer run of scripts/test.sh builds
# this target and runs the tests labelled "tsan".
add_custom_target(tolo_tsan_tests)

# tolo_add_tests(<prefix> LIBS <libraries...> [THREADED <topics...>]): the THREADED topics
# start threads, so they also run under ThreadSanitizer.
function(tolo_add_tests prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;THREADED" ${ARGN})
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  foreach(source IN LISTS test_sources)
    get_filename_component(topic "${source}" NAME_WE)
    set(target "${prefix}_${topic}")
    add_executable(${target} "${source}")
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${target} PRIVATE
      TOLO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    tolo_target_defaults(${target})
    set(labels "")
    if(topic IN_LIST ARG_THREADED)
      set(labels "tsan")
      add_dependencies(tolo_tsan_tests ${target})
    endif()
    # One value per property: a ';' inside a value would split it into further properties.
    # scripts/test.sh also answers message boxes (TOLO_MESSAGEBOX_ANSWER) for the whole run.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "${labels}")
  endforeach()
  foreach(topic IN LISTS ARG_THREADED)
    if(NOT TARGET "${prefix}_${topic}")
      message(FATAL_ERROR "THREADED names ${topic}, which has no test source in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
endfunction()
