# The viewport benchmark draws the stand-in application's window code in-process.
if(TARGET bench_viewport AND TARGET ZendralStandinWindow)
  target_link_libraries(bench_viewport PRIVATE ZendralStandinWindow)
endif()
