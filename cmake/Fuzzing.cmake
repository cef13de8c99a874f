# libFuzzer harnesses: clang only, built in the sanitizer configuration.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TOLO_FUZZ needs clang (CXX=clang++)")
endif()

# tolo_add_fuzzer(<name> <source> <libs...>): the harness <name> with its seed corpus
# in tests/fuzz/corpus/<name>/.
function(tolo_add_fuzzer name source)
  add_executable(${name} "${source}")
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARGN})
  tolo_target_defaults(${name})
  set_property(GLOBAL APPEND PROPERTY TOLO_FUZZERS ${name})
endfunction()
