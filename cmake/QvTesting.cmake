# qv_add_test_executable(<name> LABEL <label> [X11] [QT_APPLICATION] SOURCES ... [LIBS ...])
# One GoogleTest executable per folder. Tests without a display run on Qt's
# offscreen platform; X11 tests join the display fixture and are started
# through a wrapper that points DISPLAY at the harness's Xvfb. QT_APPLICATION
# runs the tests inside a QApplication, for widgets, clipboards and event loops.
set(QV_QT_TEST_MAIN ${CMAKE_CURRENT_LIST_DIR}/QtTestMain.cpp)
function(qv_add_test_executable name)
  cmake_parse_arguments(ARG "X11;QT_APPLICATION" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_QT_APPLICATION)
    if(NOT TARGET qv_qt_test_main)
      add_library(qv_qt_test_main STATIC ${QV_QT_TEST_MAIN})
      target_link_libraries(qv_qt_test_main PUBLIC Qt6::Widgets GTest::gtest)
    endif()
    target_link_libraries(${name} PRIVATE qv_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  if(NOT ARG_X11)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
      PROPERTIES LABELS "${ARG_LABEL}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_SOURCE_DIR}/scripts/harness/with-display;${QV_HARNESS_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
    PROPERTIES FIXTURES_REQUIRED x11display RUN_SERIAL TRUE)
  # The discovery step cannot carry a list of labels; a second include file
  # labels the discovered tests once they exist.
  set(labeler ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labeler}
    "foreach(t IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${ARG_LABEL};x11\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labeler})
endfunction()
