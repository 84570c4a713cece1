# Restyling a whole annotated novel in place (brackets, marks) and reading
# the settings at start-up. Runs offscreen.
if(KANASOE_GUI)
  add_executable(restyle_bench ${CMAKE_CURRENT_LIST_DIR}/restyle_bench.cpp)
  target_link_libraries(restyle_bench PRIVATE kanasoe_shell kanasoe_mecab kanasoe_scripted_dialogs benchmark::benchmark)
  target_compile_definitions(restyle_bench PRIVATE
    KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
endif()
