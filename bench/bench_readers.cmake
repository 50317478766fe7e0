# The scene reader lives in the scenario library.
target_link_libraries(bench_readers PRIVATE ZendralScenario)
