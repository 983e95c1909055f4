# SDL2 + OpenGL + Dear ImGui for the desktop window, as one interface target
# `kerbside_window_deps`. Sets KERBSIDE_HAVE_WINDOW to ON when all of them are
# usable; the headless game builds without any of them.
#
# Debian's libimgui-dev ships the core and the SDL2/OpenGL3 backends in one
# static libimgui.a (backend headers under imgui/backends). Where an archive
# lacks the backends, their sources from the package's examples are compiled.

set(KERBSIDE_HAVE_WINDOW OFF)
if(NOT KERBSIDE_WINDOW)
  return()
endif()

find_package(SDL2 QUIET)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL QUIET)
pkg_check_modules(IMGUI QUIET IMPORTED_TARGET imgui)

set(_why "")
if(NOT SDL2_FOUND OR NOT TARGET SDL2::SDL2)
  string(APPEND _why " SDL2 (libsdl2-dev)")
endif()
if(NOT OpenGL_FOUND OR NOT TARGET OpenGL::GL)
  string(APPEND _why " OpenGL (libgl-dev)")
endif()
if(NOT IMGUI_FOUND)
  string(APPEND _why " imgui (libimgui-dev)")
endif()
if(_why)
  message(STATUS "Window front end off; missing:${_why}")
  return()
endif()

find_path(KERBSIDE_IMGUI_BACKEND_INCLUDE imgui_impl_sdl.h
  HINTS ${IMGUI_INCLUDE_DIRS} PATH_SUFFIXES backends NO_DEFAULT_PATH)
if(NOT KERBSIDE_IMGUI_BACKEND_INCLUDE)
  message(STATUS "Window front end off: imgui backend headers not found")
  return()
endif()

# libimgui.a's backends call SDL and GL: they must come after it on the link line.
set_property(TARGET PkgConfig::IMGUI APPEND PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})

# Do the SDL2 and OpenGL3 backends link straight from the imgui library?
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)
cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_QUIET ON)
set(CMAKE_REQUIRED_INCLUDES ${IMGUI_INCLUDE_DIRS} ${KERBSIDE_IMGUI_BACKEND_INCLUDE})
set(CMAKE_REQUIRED_LIBRARIES PkgConfig::IMGUI)
check_cxx_source_compiles([[
  #include "imgui.h"
  #include "imgui_impl_sdl.h"
  #include "imgui_impl_opengl3.h"
  int main() {
    ImGui_ImplSDL2_InitForOpenGL(nullptr, nullptr);
    ImGui_ImplOpenGL3_Init("#version 130");
    return 0;
  }]] KERBSIDE_IMGUI_HAS_BACKENDS)
cmake_pop_check_state()

if(NOT KERBSIDE_IMGUI_HAS_BACKENDS)
  find_path(KERBSIDE_IMGUI_BACKEND_SRC imgui_impl_sdl.cpp
    PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH)
  if(NOT KERBSIDE_IMGUI_BACKEND_SRC)
    message(STATUS "Window front end off: imgui lacks the SDL2/OpenGL3 backends and their sources")
    return()
  endif()
endif()

add_library(kerbside_window_deps INTERFACE)
target_include_directories(kerbside_window_deps SYSTEM INTERFACE
  ${IMGUI_INCLUDE_DIRS} ${KERBSIDE_IMGUI_BACKEND_INCLUDE})
target_link_libraries(kerbside_window_deps INTERFACE PkgConfig::IMGUI SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
target_compile_definitions(kerbside_window_deps INTERFACE KERBSIDE_HAVE_WINDOW=1)

if(NOT KERBSIDE_IMGUI_HAS_BACKENDS)
  add_library(kerbside_imgui_backends STATIC
    ${KERBSIDE_IMGUI_BACKEND_SRC}/imgui_impl_sdl.cpp
    ${KERBSIDE_IMGUI_BACKEND_SRC}/imgui_impl_opengl3.cpp)
  # Third-party code: its warnings are not ours to fix.
  target_compile_options(kerbside_imgui_backends PRIVATE -w)
  target_include_directories(kerbside_imgui_backends SYSTEM PUBLIC
    ${IMGUI_INCLUDE_DIRS} ${KERBSIDE_IMGUI_BACKEND_INCLUDE})
  target_link_libraries(kerbside_imgui_backends PUBLIC PkgConfig::IMGUI SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
  target_link_libraries(kerbside_window_deps INTERFACE kerbside_imgui_backends)
endif()

set(KERBSIDE_HAVE_WINDOW ON)
message(STATUS "Window front end on (SDL2 ${SDL2_VERSION}, imgui ${IMGUI_VERSION})")
