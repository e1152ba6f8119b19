# RADIRA random-access file library: format, messages and operations.
target_sources(zerin_core PRIVATE
  ${CMAKE_SOURCE_DIR}/src/workarray/raf_format.cpp
  ${CMAKE_SOURCE_DIR}/src/workarray/raf_messages.cpp
  ${CMAKE_SOURCE_DIR}/src/workarray/raf_library.cpp
  ${CMAKE_SOURCE_DIR}/src/workarray/class_storage.cpp
)
