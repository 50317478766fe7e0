# The random sessions run as several processes with their own seeds, so that ctest spreads them over the
# cores. The sanitizer build runs 4 x 25,000 steps, the normal build 4 x 5,000.
if(TQ_SANITIZE)
  set(TQ_RANDOM_STEPS_PER_SEED 25000)
else()
  set(TQ_RANDOM_STEPS_PER_SEED 5000)
endif()
foreach(seed 1 2 3 4)
  if(seed EQUAL 1)
    set(test_name tst_random)
    set(test_command tst_random)
  else()
    set(test_name tst_random_${seed})
    add_test(NAME ${test_name} COMMAND tst_random randomSessions)
  endif()
  set_tests_properties(${test_name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TQ_RANDOM_SEED=${seed};TQ_RANDOM_STEPS=${TQ_RANDOM_STEPS_PER_SEED}"
    TIMEOUT 1500)
endforeach()
# The sessions run their steps through the stand-in application's scenario runner.
target_link_libraries(tst_random PRIVATE ZendralScenario)
