# tst_look applies the application's look in its own process, so it builds the look's unit in.
target_sources(tst_look PRIVATE ${CMAKE_SOURCE_DIR}/standin/app/Look.cpp)
