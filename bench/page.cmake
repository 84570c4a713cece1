# The page view and PDF over the whole novel: the first page on screen after
# opening, turning a page, the novel written as PDF.
if(KANASOE_GUI)
  add_executable(page_bench ${CMAKE_CURRENT_LIST_DIR}/page_bench.cpp)
  target_link_libraries(page_bench PRIVATE kanasoe_pageview kanasoe_scripted_dialogs kanasoe_page_qt kanasoe_mecab benchmark::benchmark)
  target_compile_definitions(page_bench PRIVATE
    KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
endif()
