# Builds the decay-data streams from the source folder and embeds them as the
# resources "Index", "Spectra" and "Beta". Without the source folder the
# program is built without them (the index then stays empty).
set(KDV_RNX_DIR ${CMAKE_BINARY_DIR}/rnx)
set(KDV_HAVE_RNXDATA OFF)
if(EXISTS "${KDV_DECAYDATA_DIR}/decay.ndx" AND EXISTS "${KDV_DECAYDATA_DIR}/decay.rad"
   AND EXISTS "${KDV_DECAYDATA_DIR}/decay.bet")
  set(KDV_HAVE_RNXDATA ON)
endif()

add_library(kdv_rnxdata STATIC ${CMAKE_SOURCE_DIR}/src/decaydata/RNXData.cpp)
target_link_libraries(kdv_rnxdata PUBLIC kdvcore)

if(KDV_HAVE_RNXDATA)
  message(STATUS "Decay data: ${KDV_DECAYDATA_DIR}")
  set(_rnx_out ${KDV_RNX_DIR}/Index.rnx ${KDV_RNX_DIR}/Spectra.rnx ${KDV_RNX_DIR}/Beta.rnx)
  add_custom_command(
    OUTPUT ${_rnx_out}
    COMMAND rnxbuild ${KDV_DECAYDATA_DIR} ${KDV_RNX_DIR}
    DEPENDS rnxbuild ${KDV_DECAYDATA_DIR}/decay.ndx ${KDV_DECAYDATA_DIR}/decay.rad ${KDV_DECAYDATA_DIR}/decay.bet
    COMMENT "Building the decay data streams"
    VERBATIM)
  add_custom_target(rnxstreams ALL DEPENDS ${_rnx_out})
  set_source_files_properties(${KDV_RNX_DIR}/Index.rnx PROPERTIES QT_RESOURCE_ALIAS Index GENERATED TRUE)
  set_source_files_properties(${KDV_RNX_DIR}/Spectra.rnx PROPERTIES QT_RESOURCE_ALIAS Spectra GENERATED TRUE)
  set_source_files_properties(${KDV_RNX_DIR}/Beta.rnx PROPERTIES QT_RESOURCE_ALIAS Beta GENERATED TRUE)
  # Uncompressed, so that a block can be read straight from the program image.
  qt_add_resources(kdv_rnxdata "rnxdata" PREFIX "/rnx" BASE ${KDV_RNX_DIR}
    OPTIONS --no-compress
    FILES ${_rnx_out})
  target_compile_definitions(kdv_rnxdata PUBLIC KDV_HAVE_RNXDATA=1)
else()
  message(WARNING "Decay data source not found in ${KDV_DECAYDATA_DIR}: the program is built without "
                  "its nuclide index, and the tests that need it are skipped.")
endif()
