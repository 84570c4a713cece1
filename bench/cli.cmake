# kanasoe-cli's JSON writer on one long line with many runs.
add_executable(json_output_bench ${CMAKE_CURRENT_LIST_DIR}/json_output_bench.cpp)
target_link_libraries(json_output_bench PRIVATE kanasoe_cli_lib benchmark::benchmark)
