# The panel's rules are plain code: their test compiles them in directly, with the naming rule they use.
target_sources(tst_panelrules PRIVATE ${CMAKE_SOURCE_DIR}/groups/PanelRules.cpp ${CMAKE_SOURCE_DIR}/groups/GroupNaming.cpp)
