# The main window's pass over a whole novel, against the engine alone and the
# command-line filter; start-up to a shown window. Runs offscreen.
if(KANASOE_GUI)
  add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
  target_link_libraries(window_bench PRIVATE kanasoe_shell kanasoe_mecab kanasoe_scripted_dialogs benchmark::benchmark)
  target_compile_definitions(window_bench PRIVATE
    KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
  if(TARGET kanasoe-cli)
    target_compile_definitions(window_bench PRIVATE KANASOE_CLI="$<TARGET_FILE:kanasoe-cli>")
  endif()
endif()
