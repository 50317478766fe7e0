# The pseudo-translation of the panel (every English text about 40 % longer, in accented letters), made from
# the texts lupdate finds in the module and its form, for the layout check and for finding texts outside tr().
# It stays in the build tree: the shipped resource file holds the real languages only.
find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools)
add_executable(tq_pseudo_translation ${CMAKE_CURRENT_LIST_DIR}/PseudoTranslation.cpp)
target_link_libraries(tq_pseudo_translation PRIVATE Qt5::Core)
set(TQ_PSEUDO_DIR ${CMAKE_CURRENT_BINARY_DIR}/pseudo-translation)
set(TQ_PSEUDO_QM ${TQ_PSEUDO_DIR}/TQAutoHideMesh_pseudo.qm)
add_custom_command(OUTPUT ${TQ_PSEUDO_QM}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TQ_PSEUDO_DIR}
  # lupdate merges into a .ts that exists; this one starts afresh.
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TQ_PSEUDO_DIR}/english.ts
  COMMAND Qt5::lupdate -silent -locations none ${TQ_MODULE_SOURCES} ${TQ_RULES_SOURCES} ${TQ_FORM_FILE}
    -ts ${TQ_PSEUDO_DIR}/english.ts
  COMMAND tq_pseudo_translation ${TQ_PSEUDO_DIR}/english.ts ${TQ_PSEUDO_DIR}/pseudo.ts
  COMMAND Qt5::lrelease -silent ${TQ_PSEUDO_DIR}/pseudo.ts -qm ${TQ_PSEUDO_QM}
  DEPENDS tq_pseudo_translation ${TQ_MODULE_SOURCES} ${TQ_RULES_SOURCES} ${TQ_FORM_FILE}
  COMMENT "Making the pseudo-translation of the panel"
  VERBATIM)
add_custom_target(TQAutoHideMesh.pseudo DEPENDS ${TQ_PSEUDO_QM})
add_dependencies(tst_translations TQAutoHideMesh.pseudo)

list(JOIN TQ_TS_FILES "|" TQ_TS_FILE_LIST)
target_compile_definitions(tst_translations PRIVATE
  TQ_PSEUDO_QM="${TQ_PSEUDO_QM}"
  TQ_TS_FILES="${TQ_TS_FILE_LIST}"
  TQ_LUPDATE_EXECUTABLE="$<TARGET_FILE:Qt5::lupdate>")
# The stand-in application in a language of its command line or its environment.
if(TARGET zendral-standin)
  target_compile_definitions(tst_translations PRIVATE TQ_STANDIN_APP="$<TARGET_FILE:zendral-standin>")
  add_dependencies(tst_translations zendral-standin)
endif()
