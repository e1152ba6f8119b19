# Control-parameter records and the counting pass (listed apart from the reader's own sources).
target_sources(zerin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/counting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_sizing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zef_counting.cpp
)
