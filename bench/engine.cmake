# kanasoe-cli against `mecab -Oyomi` on the same text: bench/cli_vs_mecab.sh.
add_executable(mecab-yomi ${CMAKE_CURRENT_LIST_DIR}/mecab_yomi.cpp)
target_link_libraries(mecab-yomi PRIVATE MeCab::MeCab)
target_compile_definitions(mecab-yomi PRIVATE KANASOE_MECAB_DICDIR="${KANASOE_MECAB_DICDIR}")
# MeCab's analysis alone, on one or two threads: the floor under both.
find_package(Threads REQUIRED)
add_executable(mecab-parse-floor ${CMAKE_CURRENT_LIST_DIR}/mecab_parse_floor.cpp)
target_link_libraries(mecab-parse-floor PRIVATE MeCab::MeCab Threads::Threads)

# The pass over the novel without and with a 100,000-entry user dictionary.
add_executable(dictionary_bench ${CMAKE_CURRENT_LIST_DIR}/dictionary_bench.cpp)
target_link_libraries(dictionary_bench PRIVATE kanasoe_mecab benchmark::benchmark)
target_compile_definitions(dictionary_bench PRIVATE
  KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
