# sorubex_windows_resources(target description): the version resource (product SORUBEX, the
# project's version) and the program's icon, compiled into a Windows executable by windres.
function(sorubex_windows_resources target description)
  set(SORUBEX_RC_NAME ${target})
  set(SORUBEX_RC_DESCRIPTION "${description}")
  set(SORUBEX_RC_ICON ${PROJECT_SOURCE_DIR}/src/app/windows/sorubex.ico)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${SORUBEX_RC_ICON})
endfunction()
