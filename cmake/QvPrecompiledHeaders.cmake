# qv_precompile_headers(<folder>...)
# Most of the time of a compile here goes to parsing the C++20 Qt 6 headers
# (a file that includes no more than <QString> already costs seconds), so
# every library and program of the given folders with enough sources parses
# them once, into a precompiled header of its own. Each target builds its own
# because gcc refuses a precompiled header made with other macro definitions,
# and the Qt modules (QT_WIDGETS_LIB, ...) differ from target to target. A
# target with few sources would spend more on the header than it saves.
# Targets that link no Qt (the hook library, the X11 helpers) are left alone.
# The headers are only added in front of each source: a source still includes
# what it uses, and new sources and targets need nothing to take part.
set(QV_PRECOMPILED_STD_HEADERS <algorithm> <array> <cstdint> <cstring> <functional> <memory>
  <optional> <vector>)
set(QV_PRECOMPILED_QT_HEADERS <QByteArray> <QImage> <QList> <QObject> <QPainter> <QString>)
set(QV_PRECOMPILED_WIDGETS_HEADERS ${CMAKE_CURRENT_LIST_DIR}/PrecompiledWidgets.h)
set(QV_PRECOMPILED_MIN_SOURCES 6)

function(qv_precompile_target_headers target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS QV_PRECOMPILED_MIN_SOURCES)
    return()
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(NOT libs MATCHES "(^|;)(Qt6::|qv_)")
    return()
  endif()
  set(headers ${QV_PRECOMPILED_STD_HEADERS} ${QV_PRECOMPILED_QT_HEADERS})
  set(uses_widgets "$<IN_LIST:QT_WIDGETS_LIB,$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>>")
  list(APPEND headers "$<${uses_widgets}:${QV_PRECOMPILED_WIDGETS_HEADERS}>")
  if(libs MATCHES "(^|;)GTest::gtest(;|$)")
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(qv_precompile_headers)
  # A compiler cache cannot reuse a compile that reads a precompiled header,
  # and with a launcher set (the work places' ccache) the cache saves more.
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    return()
  endif()
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
      continue()
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      qv_precompile_target_headers(${target})
    endforeach()
  endforeach()
endfunction()
