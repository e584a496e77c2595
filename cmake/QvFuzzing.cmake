# qv_add_fuzz_target(<name> SOURCES ... [LIBS ...] [LABEL <label>] [SEEDS <dir>]
#                    [SECONDS <n>])
# A libFuzzer program, built only when QV_FUZZ is on. It joins the test suite
# as one short run bounded by SECONDS (default 20), labelled "fuzz" and the
# folder's label: a crash, a hang or a sanitizer report fails the test.
# Inputs the run finds go to a corpus folder in the build tree; SEEDS, when
# given, is read as well but never written.
function(qv_add_fuzz_target name)
  if(NOT QV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LABEL;SEEDS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(qv_fuzz_targets ${name})

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${ARG_SECONDS} -timeout=10 -rss_limit_mb=2048
      -print_final_stats=1 ${corpus} ${ARG_SEEDS})
  math(EXPR limit "${ARG_SECONDS} + 120")
  set_tests_properties(${name} PROPERTIES LABELS "fuzz;${ARG_LABEL}" TIMEOUT ${limit}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
