# Every tests/<subsystem>/<Topic>Test.cpp becomes its own GoogleTest program, so a
# test under work in one topic never stops the others from building.
find_package(GTest REQUIRED)
include(GoogleTest)

function(tolo_add_tests prefix)
  file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  foreach(source IN LISTS test_sources)
    get_filename_component(topic "${source}" NAME_WE)
    set(target "${prefix}_${topic}")
    add_executable(${target} "${source}")
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${target} PRIVATE
      TOLO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    tolo_target_defaults(${target})
    # The runs have a display (xvfb): a message box must answer at once, not wait for a person.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;TOLO_MESSAGEBOX_ANSWER=default")
  endforeach()
endfunction()
