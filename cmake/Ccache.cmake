# Rebuilds of the several test configurations share one compiler cache, and so do other
# checkouts on the machine (a CI clone): the cache is given the checkout as its base
# folder, so it compares paths relative to it, and the debug information names files
# relative to the checkout, so the build folder's absolute path drops out of what the
# cache compares. Compiler messages still show absolute paths.
find_program(TOLO_CCACHE ccache)
if(TOLO_CCACHE)
  set(TOLO_CCACHE_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_ABSSTDERR=1 "${TOLO_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${TOLO_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TOLO_CCACHE_LAUNCHER})
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
endif()
