# Precompiled headers: most of a file's compile time is spent parsing the Qt
# (and test framework) headers, the same ones in every file of a target.
option(KDV_PCH "Precompile the Qt and test framework headers" ON)

set(KDV_PCH_CORE <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QString> <QStringList>
    <algorithm> <cmath> <functional> <map> <memory> <string> <vector>)
set(KDV_PCH_WIDGETS ${KDV_PCH_CORE} <QAbstractItemView> <QAccessible> <QAccessibleWidget> <QApplication>
    <QComboBox> <QDialog> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPushButton>
    <QStyle> <QStyledItemDelegate> <QToolButton> <QVBoxLayout> <QWidget>)
set(KDV_PCH_TESTS <gtest/gtest.h>)
set(KDV_PCH_QTEST <QTest>)

# kdv_precompile(TARGET HEADER_SET...): the named sets above, by their last word
# (CORE, WIDGETS, TESTS, QTEST).
function(kdv_precompile target)
  if(NOT KDV_PCH)
    return()
  endif()
  set(_headers "")
  foreach(set ${ARGN})
    list(APPEND _headers ${KDV_PCH_${set}})
  endforeach()
  list(REMOVE_DUPLICATES _headers)
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# ccache takes a compile that uses a precompiled header only with these
# sloppiness settings (and gcc only with -fpch-preprocess).
if(KDV_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
  execute_process(COMMAND ccache --get-config sloppiness OUTPUT_VARIABLE _sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(_sloppiness)
    string(APPEND _sloppiness ",")
  endif()
  find_program(KDV_ENV env REQUIRED)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KDV_ENV} "CCACHE_SLOPPINESS=${_sloppiness}pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()
