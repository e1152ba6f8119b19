# Section models of I, box, L, joint, dented, impacted and grouted sections.
target_sources(zerin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/i_box_sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/joint_sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grouted_sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dented_boxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dented_tubes.cpp
)
