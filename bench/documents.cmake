# Opening and saving documents through the main window: a 10 MB Shift_JIS
# text, and the annotated novel saved as RTF and read back. Runs offscreen.
if(KANASOE_GUI)
  add_executable(documents_bench ${CMAKE_CURRENT_LIST_DIR}/documents_bench.cpp)
  target_link_libraries(documents_bench PRIVATE kanasoe_shell kanasoe_mecab kanasoe_scripted_dialogs benchmark::benchmark)
  target_compile_definitions(documents_bench PRIVATE
    KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
endif()
