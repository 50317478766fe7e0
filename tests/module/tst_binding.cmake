# The UI component is compiled into the test, which drives it with a builder directly.
target_sources(tst_binding PRIVATE ${CMAKE_SOURCE_DIR}/section/CTQAutoHideMeshSectionUiComponent.cpp)
