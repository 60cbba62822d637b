# Runs a fuzz target briefly from its seed corpus with TMPDIR pointing at an empty folder and fails when
# the run failed or left anything in that folder.
#   cmake -DFUZZER=<exe> -DSEEDS=<seed folder or empty> -DWORK=<scratch folder> -P fuzz_leaves_nothing.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp ${WORK}/corpus)
set(seeds)
if(SEEDS AND IS_DIRECTORY ${SEEDS})
  set(seeds ${SEEDS})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp
          ${FUZZER} -runs=300 -rss_limit_mb=2048 -print_final_stats=0 ${WORK}/corpus ${seeds}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}):\n${out}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true ${WORK}/tmp/*)
if(left)
  message(FATAL_ERROR "${FUZZER} left files in its temporary folder:\n${left}")
endif()
file(REMOVE_RECURSE ${WORK})
