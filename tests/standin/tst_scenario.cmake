# The scenario library, tested on its own.
target_link_libraries(tst_scenario PRIVATE ZendralScenario)
