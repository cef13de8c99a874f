# Imported targets for every library the framework calls.
find_package(SDL REQUIRED)
if(NOT TARGET SDL::SDL)
  add_library(SDL::SDL INTERFACE IMPORTED)
  set_target_properties(SDL::SDL PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SDL_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES "${SDL_LIBRARIES}")
endif()

# SDL_mixer 1.2 ships no CMake package: a small interface target of our own.
find_path(SDL_MIXER_INCLUDE_DIR SDL_mixer.h PATH_SUFFIXES SDL SDL1.2 REQUIRED)
find_library(SDL_MIXER_LIBRARY NAMES SDL_mixer REQUIRED)
add_library(SDL_mixer::SDL_mixer INTERFACE IMPORTED)
set_target_properties(SDL_mixer::SDL_mixer PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${SDL_MIXER_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${SDL_MIXER_LIBRARY};SDL::SDL")

set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
# The display asks the X server for an OpenGL renderer before its window opens.
find_package(X11 REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Threads REQUIRED)

# libasound, through which SDL's sound reaches the sound card, prints its own errors while a
# device is looked for; the audio start-up quiets them when the library is at hand.
find_package(ALSA QUIET)
add_library(tolo_alsa INTERFACE)
if(ALSA_FOUND)
  target_link_libraries(tolo_alsa INTERFACE ALSA::ALSA)
  target_compile_definitions(tolo_alsa INTERFACE TOLO_HAVE_ALSA)
endif()
