# What the Windows build adds: the Win32 header settings for every target, and
# tests that run under wine.

# <windows.h> without its rarely used parts, without the min and max macros,
# and with the wide-character (UTF-16) forms of the API by default.
target_compile_definitions(effectmaten_options INTERFACE
  WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

# A graphical program with a wmain/wWinMain entry links this option target.
add_library(effectmaten_unicode_entry INTERFACE)
target_link_options(effectmaten_unicode_entry INTERFACE -municode)

# ctest starts each test program through this script, under wine with a
# prefix of this build folder's own; building never starts wine.
if(CMAKE_CROSSCOMPILING)
  set(EFFECTMATEN_WINE_PREFIX "${PROJECT_BINARY_DIR}/wine-prefix")
  set(CMAKE_CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/scripts/wine-run.sh;${EFFECTMATEN_WINE_PREFIX}")
endif()

# Compiles one source that includes <windows.h> and then every header in the
# given folders: a name that <windows.h> takes as a macro (far, near, min,
# max, ERROR, ...) breaks this build instead of a later front end's.
function(effectmaten_check_headers_after_windows_h)
  set(source "${PROJECT_BINARY_DIR}/headers_after_windows_h.cpp")
  set(text "// Generated: every shared header after <windows.h>.\n#include <windows.h>\n")
  foreach(folder IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
      "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    foreach(header IN LISTS headers)
      string(APPEND text "#include \"${header}\"\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${source}" CONTENT "${text}")
  add_library(effectmaten_headers_after_windows_h OBJECT "${source}")
  target_include_directories(effectmaten_headers_after_windows_h PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(effectmaten_headers_after_windows_h PRIVATE effectmaten_options)
endfunction()
