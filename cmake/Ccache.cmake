# Rebuilds of the several test configurations share one compiler cache.
find_program(TOLO_CCACHE ccache)
if(TOLO_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${TOLO_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${TOLO_CCACHE}")
endif()
