# Installs, packs and builds the module once more against the installed stand-ins, with the tools and
# settings of this build.
if(TARGET zendral-standin)
  if(TQ_SANITIZE)
    set(TQ_SANITIZE_SETTING ON)
  else()
    set(TQ_SANITIZE_SETTING OFF)
  endif()
  target_compile_definitions(tst_install PRIVATE
    TQ_CMAKE_COMMAND="${CMAKE_COMMAND}"
    TQ_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}"
    TQ_CMAKE_GENERATOR="${CMAKE_GENERATOR}"
    TQ_CXX_COMPILER="${CMAKE_CXX_COMPILER}"
    TQ_BUILD_TYPE="${CMAKE_BUILD_TYPE}"
    TQ_SANITIZE_SETTING="${TQ_SANITIZE_SETTING}"
    TQ_VERSION="${PROJECT_VERSION}"
    TQ_INSTALL_PLUGIN_DIR="${TQ_INSTALL_PLUGIN_DIR}"
    TQ_STANDIN_APP="$<TARGET_FILE:zendral-standin>")
  add_dependencies(tst_install zendral-standin)
  set_tests_properties(tst_install PROPERTIES TIMEOUT 1200)
endif()
