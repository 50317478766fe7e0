# The naming rule is plain code: its test compiles the rules in directly.
target_sources(tst_naming PRIVATE ${TQ_RULES_SOURCES})
