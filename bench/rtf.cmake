# RTF writing and reading of a long annotated novel with coloured readings.
add_executable(rtf_bench ${CMAKE_CURRENT_LIST_DIR}/rtf_bench.cpp)
target_link_libraries(rtf_bench PRIVATE kanasoe_rtf benchmark::benchmark)
target_compile_definitions(rtf_bench PRIVATE
  KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
if(TARGET kanasoe_rtf_qt)
  target_link_libraries(rtf_bench PRIVATE kanasoe_rtf_qt)
  target_compile_definitions(rtf_bench PRIVATE KANASOE_RTF_BENCH_QT)
endif()
