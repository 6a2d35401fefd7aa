# Installs the build into a staging folder (DESTDIR, prefix /usr), lists what
# lands where, and runs the staged programs from there: kdv check on the
# sample folder, and the viewer offscreen with an empty home, whose settings
# must land in the user's config folder, never beside the executable.
#   cmake -DBUILD=build -DSTAGE=stage -DPUBLIC=0|1 -P StagedInstall.cmake
cmake_policy(VERSION 3.22)
file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                OUTPUT_QUIET RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${_err}")
endif()
unset(ENV{DESTDIR})

# The listing: every file, the data folders as one line each.
file(GLOB_RECURSE _files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT _files)
set(_listing "")
set(_counts "")
foreach(f ${_files})
  if(f MATCHES "^(usr/share/kelvo-data-vivudo/[A-Za-z]+Data)/")
    set(_dir ${CMAKE_MATCH_1})
    list(FIND _counts ${_dir} _at)
    if(_at LESS 0)
      list(APPEND _counts ${_dir})
      file(GLOB _in ${STAGE}/${_dir}/*)
      list(LENGTH _in _n)
      string(APPEND _listing "  ${_dir}/ (${_n} files)\n")
    endif()
  else()
    string(APPEND _listing "  ${f}\n")
  endif()
endforeach()
message(STATUS "Installed under DESTDIR:\n${_listing}")

set(_expected
    usr/bin/KelvoDataVivudo usr/bin/kdv
    usr/share/kelvo-data-vivudo/NOTICE.txt usr/share/kelvo-data-vivudo/SampleData/README.txt
    usr/share/kelvo-data-vivudo/SampleData/Co-60.ulz usr/share/kelvo-data-vivudo/SampleData/RadonData.txt
    usr/share/applications/org.kelvodata.KelvoDataVivudo.desktop
    usr/share/metainfo/org.kelvodata.KelvoDataVivudo.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/kelvo-data-vivudo.svg
    usr/share/man/man1/kdv.1.gz usr/share/man/man1/KelvoDataVivudo.1.gz
    usr/share/doc/kelvo-data-vivudo/copyright usr/share/doc/kelvo-data-vivudo/changelog.gz)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND _expected usr/share/icons/hicolor/${size}x${size}/apps/kelvo-data-vivudo.png)
endforeach()
if(PUBLIC)
  list(APPEND _expected usr/share/kelvo-data-vivudo/PublicData/README.txt)
endif()
set(_problems "")
foreach(f ${_expected})
  if(NOT EXISTS ${STAGE}/${f})
    list(APPEND _problems "missing ${f}")
  endif()
endforeach()
# Only the two programs: no build tools, benchmarks, gallery or tests.
file(GLOB _bins RELATIVE ${STAGE}/usr/bin ${STAGE}/usr/bin/*)
list(SORT _bins)
if(NOT _bins STREQUAL "KelvoDataVivudo;kdv")
  list(APPEND _problems "usr/bin holds ${_bins}")
endif()
foreach(f ${_files})
  if(NOT f MATCHES "^usr/(bin|share)/")
    list(APPEND _problems "outside usr/bin and usr/share: ${f}")
  endif()
endforeach()

# The staged programs run from there, without the build tree.
set(_share ${STAGE}/usr/share/kelvo-data-vivudo)
execute_process(COMMAND ${STAGE}/usr/bin/kdv check --data ${_share}/SampleData
                OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT _out MATCHES "Co-60[^\n]*OK\tsynthetic")
  list(APPEND _problems "kdv check on the staged sample folder: ${_rc}")
endif()

set(_home ${STAGE}/home)
file(MAKE_DIRECTORY ${_home})
set(ENV{HOME} ${_home})
set(ENV{XDG_CONFIG_HOME} ${_home}/.config)
execute_process(COMMAND ${STAGE}/usr/bin/KelvoDataVivudo --screenshot ${STAGE}/shot.png
                WORKING_DIRECTORY ${_home} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 60)
set(_ini ${_home}/.config/KelvoDataVivudo/KelvoDataVivudo.ini)
if(NOT _rc EQUAL 0 OR NOT EXISTS ${STAGE}/shot.png)
  list(APPEND _problems "the staged viewer made no screenshot (${_rc}): ${_err}")
endif()
if(EXISTS ${STAGE}/usr/bin/KelvoDataVivudo.ini)
  list(APPEND _problems "settings written beside the installed executable")
endif()
if(NOT EXISTS ${_ini})
  list(APPEND _problems "no settings in the user's config folder")
else()
  set(_data SampleData)
  if(PUBLIC)
    set(_data PublicData)
  endif()
  file(READ ${_ini} _text)
  string(FIND "${_text}" "${_share}/${_data}" _at)
  if(_at LESS 0)
    list(APPEND _problems "the viewer did not start on the installed ${_data} folder:\n${_text}")
  endif()
endif()

if(_problems)
  string(REPLACE ";" "\n  " _problems "${_problems}")
  message(FATAL_ERROR "Staged install:\n  ${_problems}")
endif()
message(STATUS "Staged install: the programs run from ${STAGE}/usr, settings in ${_ini}")
