# Sanitizer builds instrument every target of the tree, libraries and tests alike.
if(TOLO_SANITIZE AND TOLO_TSAN)
  message(FATAL_ERROR "TOLO_SANITIZE and TOLO_TSAN cannot be combined")
endif()

if(TOLO_SANITIZE)
  set(TOLO_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  if(TOLO_FUZZ)
    # Coverage for the fuzz harnesses; the ordinary tests link without the fuzzer's main.
    list(APPEND TOLO_SAN_FLAGS -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${TOLO_SAN_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  # The leak checker runs when the program ends: code that loads and lets go of an outside
  # library holding memory (the OpenGL driver) keeps it loaded in this build, so the checker
  # can still trace that memory and name the library (tests/lsan.supp).
  add_compile_definitions(TOLO_LEAK_CHECKED_BUILD=1)
elseif(TOLO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Instrumented code at -O0 runs the software renderer's pixel loops some twenty times slower
# than the normal build, and the long play-through tests then set the length of the whole
# test run; -O1, as the sanitizers' own documentation advises, keeps the reports exact
# (frame pointers kept, no inlining across what the reports name) at a fraction of that.
if(TOLO_SANITIZE OR TOLO_TSAN)
  string(REPLACE "-O0" "" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
  string(REPLACE "-O0" "" CMAKE_C_FLAGS_DEBUG "${CMAKE_C_FLAGS_DEBUG}")
  string(APPEND CMAKE_CXX_FLAGS_DEBUG " -O1")
  string(APPEND CMAKE_C_FLAGS_DEBUG " -O1")
endif()
