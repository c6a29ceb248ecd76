# Builds the .deb with CPack and checks that it holds a playable game: the
# executable, its content, the desktop entry and the icon, and says what it needs.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -B ${OUT} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${OUT}/snowball-siege_*.deb)
if(NOT rc EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE files)
foreach(f usr/bin/snowball-siege usr/share/snowball-siege/scenes/Level0.json
          usr/share/snowball-siege/strings/locales.json usr/share/applications/snowball-siege.desktop
          usr/share/icons/hicolor/scalable/apps/snowball-siege.svg)
  if(NOT files MATCHES "\\./${f}\n")
    message(FATAL_ERROR "${debs} lacks ${f}:\n${files}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(d fonts-dejavu-core libsdl2)
  if(NOT depends MATCHES "${d}")
    message(FATAL_ERROR "the package does not depend on ${d}: ${depends}")
  endif()
endforeach()
