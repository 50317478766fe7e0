# The panel's rules are plain code: their test compiles them in directly.
target_sources(tst_panelrules PRIVATE ${TQ_RULES_SOURCES})
