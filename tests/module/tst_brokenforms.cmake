# The broken forms are made from the real one with Qt's DOM classes.
find_package(Qt5 5.15 REQUIRED COMPONENTS Xml)
target_link_libraries(tst_brokenforms PRIVATE Qt5::Xml)
# Two halves of the broken-object rows, so that ctest runs them side by side.
set_tests_properties(tst_brokenforms PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TQ_SHARD=0/2")
add_test(NAME tst_brokenforms_2 COMMAND tst_brokenforms brokenObject)
set_tests_properties(tst_brokenforms_2 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TQ_SHARD=1/2" TIMEOUT 600)
