# The recorder: a session driven in the window in-process, its recording replayed by the application.
if(TARGET zendral-standin)
  target_link_libraries(tst_recorder PRIVATE ZendralStandinWindow)
  target_compile_definitions(tst_recorder PRIVATE TQ_STANDIN_APP="$<TARGET_FILE:zendral-standin>")
  add_dependencies(tst_recorder zendral-standin)
endif()
