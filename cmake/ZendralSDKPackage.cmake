# The stand-ins install as the SDK package an integrator's host would provide, in the install component
# "sdk" only: `cmake --install build --component sdk --prefix S`.
include(CMakePackageConfigHelpers)

set(TQ_SDK_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZendralSDK)
install(TARGETS ZendralHost ZDPluginQt KRQtCustomWidgetPluginU EXPORT ZendralSDKTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk EXCLUDE_FROM_ALL
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Includes name their folder from the root: the headers keep the host/ layout under include/.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/host/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/host
  COMPONENT sdk EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.h")
install(EXPORT ZendralSDKTargets NAMESPACE ZendralSDK:: DESTINATION ${TQ_SDK_CONFIG_DIR}
  COMPONENT sdk EXCLUDE_FROM_ALL)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZendralSDKConfig.cmake.in
  ${CMAKE_BINARY_DIR}/ZendralSDKConfig.cmake INSTALL_DESTINATION ${TQ_SDK_CONFIG_DIR})
install(FILES ${CMAKE_BINARY_DIR}/ZendralSDKConfig.cmake DESTINATION ${TQ_SDK_CONFIG_DIR}
  COMPONENT sdk EXCLUDE_FROM_ALL)
