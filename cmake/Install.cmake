# cmake --install: the two programs, the data folders, desktop integration,
# manual pages and the package's documents. Destinations are relative, so that
# the prefix (or the package's /usr) decides where they land.
include(GNUInstallDirs)

set(KDV_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/kelvo-data-vivudo)
set(KDV_APP_ID org.kelvodata.KelvoDataVivudo)
set(KDV_ICON_NAME kelvo-data-vivudo)
set(KDV_ICON_SIZES 16 22 24 32 48 64 128 256)
set(_dist ${CMAKE_SOURCE_DIR}/dist)
set(_gen ${CMAKE_BINARY_DIR}/dist)

# The viewer recognises an install by this folder beside its bin/.
file(RELATIVE_PATH _share_from_bin /${CMAKE_INSTALL_BINDIR} /${KDV_SHARE_DIR})
if(NOT _share_from_bin STREQUAL "../share/kelvo-data-vivudo")
  message(WARNING "The viewer looks for its shared files in bin/../share/kelvo-data-vivudo, not in "
                  "${CMAKE_INSTALL_BINDIR}/${_share_from_bin}: installed so, it starts on no data folder of its own "
                  "and writes its settings as from a build tree.")
endif()

install(TARGETS KelvoDataVivudo kdv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The build writes both folders beside the programs (tools/kdv/CMakeLists.txt).
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/KelvoData/ DESTINATION ${KDV_SHARE_DIR}/SampleData)
if(TARGET publicdata)
  install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/PublicData/ DESTINATION ${KDV_SHARE_DIR}/PublicData)
endif()
install(FILES ${_dist}/NOTICE.txt DESTINATION ${KDV_SHARE_DIR})

# Icon sizes from the one drawing, by a small tool of our own (no SVG tool needed).
# The runtime folder rule comes as its one source file: the icons need not wait for the core library.
add_executable(iconrender ${CMAKE_SOURCE_DIR}/tools/iconrender/main.cpp ${CMAKE_SOURCE_DIR}/src/settings/RuntimeFolder.cpp)
target_include_directories(iconrender PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(iconrender PRIVATE Qt6::Gui Qt6::Svg)
set(_icon_pngs "")
foreach(size ${KDV_ICON_SIZES})
  list(APPEND _icon_pngs ${_gen}/icons/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${_icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_gen}/icons
  # A sanitizer build would stop on the font library's caches, which it takes for leaks.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:iconrender> ${_dist}/${KDV_ICON_NAME}.svg ${_gen}/icons ${KDV_ICON_SIZES}
  DEPENDS iconrender ${_dist}/${KDV_ICON_NAME}.svg
  COMMENT "Rendering the application icon"
  VERBATIM)

# Both manual pages from one source; installed compressed, as Debian wants.
set(_man_pages "")
foreach(page kdv KelvoDataVivudo)
  set(_which ${page})
  if(page STREQUAL "KelvoDataVivudo")
    set(_which viewer)
  endif()
  add_custom_command(
    OUTPUT ${_gen}/man/${page}.1 ${_gen}/man/${page}.1.gz
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/man/manual.in -DPAGE=${_which} -DVERSION=${PROJECT_VERSION}
            -DOUT=${_gen}/man/${page}.1 -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND gzip -9nkf ${_gen}/man/${page}.1
    DEPENDS ${CMAKE_SOURCE_DIR}/man/manual.in ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page ${page}(1)"
    VERBATIM)
  list(APPEND _man_pages ${_gen}/man/${page}.1.gz)
  install(FILES ${_gen}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

configure_file(${_dist}/${KDV_APP_ID}.metainfo.xml.in ${_gen}/${KDV_APP_ID}.metainfo.xml @ONLY)
configure_file(${_dist}/changelog.in ${_gen}/changelog @ONLY)
add_custom_command(
  OUTPUT ${_gen}/changelog.gz
  COMMAND gzip -9nkf ${_gen}/changelog
  DEPENDS ${_gen}/changelog
  VERBATIM)
add_custom_target(distfiles ALL DEPENDS ${_icon_pngs} ${_man_pages} ${_gen}/changelog.gz)

install(FILES ${_dist}/${KDV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_gen}/${KDV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_dist}/${KDV_ICON_NAME}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${KDV_ICON_SIZES})
  install(FILES ${_gen}/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${KDV_ICON_NAME}.png)
endforeach()
install(FILES ${_dist}/copyright ${_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvo-data-vivudo)
