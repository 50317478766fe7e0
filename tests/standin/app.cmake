# The stand-in host application: scenario replays compared with their expected traces, and tst_app, which
# runs the application on good and bad scenarios and checks its screenshot, and drives its window in-process.
if(TARGET zendral-standin)
  foreach(scenario whole-session sample-session host-events viewport)
    add_test(NAME app_${scenario}
      COMMAND $<TARGET_FILE:zendral-standin>
        --script ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${scenario}.json
        --trace ${CMAKE_CURRENT_BINARY_DIR}/${scenario}.trace.jsonl
        --expect ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${scenario}.expected.jsonl)
    set_tests_properties(app_${scenario} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endforeach()
  target_compile_definitions(tst_app PRIVATE TQ_STANDIN_APP="$<TARGET_FILE:zendral-standin>"
    TQ_SLOW_CHECKS=$<IF:$<BOOL:${TQ_SLOW_CHECKS}>,1,0>)
  # The window's own tests drive the viewport and the scene tree in-process.
  target_link_libraries(tst_app PRIVATE ZendralStandinWindow)
  add_dependencies(tst_app zendral-standin)
endif()
