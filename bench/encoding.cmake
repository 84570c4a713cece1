# Encoding detection and Shift_JIS decoding speed.
add_executable(encoding_bench ${CMAKE_CURRENT_LIST_DIR}/encoding_bench.cpp)
target_link_libraries(encoding_bench PRIVATE kanasoe_encoding benchmark::benchmark_main)
# A novel's text makes realistic Shift_JIS; without it the bench makes its own.
target_compile_definitions(encoding_bench PRIVATE
  KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
