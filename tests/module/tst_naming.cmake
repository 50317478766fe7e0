# The naming rule is plain code: its test compiles it in directly.
target_sources(tst_naming PRIVATE ${CMAKE_SOURCE_DIR}/groups/GroupNaming.cpp)
