# The whole novel written with its readings above the kanji: ruby RTF, HTML
# and novel-site notation, from a pass's record or from bracketed text.
add_executable(ruby_bench ${CMAKE_CURRENT_LIST_DIR}/ruby_bench.cpp)
target_link_libraries(ruby_bench PRIVATE kanasoe_ruby kanasoe_mecab benchmark::benchmark)
target_compile_definitions(ruby_bench PRIVATE
  KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
