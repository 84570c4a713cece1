# The reading model's training rows (scripts/train-reading-model) and EDICT's load time.
add_executable(reading-rows ${CMAKE_CURRENT_LIST_DIR}/reading_rows.cpp)
target_link_libraries(reading-rows PRIVATE kanasoe_mecab)
