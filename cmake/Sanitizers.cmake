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
elseif(TOLO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
