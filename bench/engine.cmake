# kanasoe-cli against `mecab -Oyomi` on the same text: bench/cli_vs_mecab.sh.
add_executable(mecab-yomi ${CMAKE_CURRENT_LIST_DIR}/mecab_yomi.cpp)
target_link_libraries(mecab-yomi PRIVATE MeCab::MeCab)
target_compile_definitions(mecab-yomi PRIVATE KANASOE_MECAB_DICDIR="${KANASOE_MECAB_DICDIR}")
