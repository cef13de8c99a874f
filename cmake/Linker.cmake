# Linking is most of what a rebuild after a small change waits for: several hundred test
# programs each link the three tiers' libraries. The LLVM linker does that several times
# faster than the default one, so it is used where it is installed (the test command
# installs it); without it the default linker serves.
include(CheckCXXSourceCompiles)
find_program(TOLO_LLD NAMES ld.lld)
if(TOLO_LLD)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld)
  check_cxx_source_compiles("int main() { return 0; }" TOLO_LINKER_TAKES_LLD)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(TOLO_LINKER_TAKES_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
