# Clipboard capture of a 20,000-character passage under a private Xvfb,
# against the same pass started by the Execute button.
if(KANASOE_GUI)
  add_executable(capture_bench ${CMAKE_CURRENT_LIST_DIR}/capture_bench.cpp
    ${PROJECT_SOURCE_DIR}/shell/tests/x_session.cpp)
  target_link_libraries(capture_bench PRIVATE kanasoe_shell kanasoe_mecab kanasoe_scripted_dialogs benchmark::benchmark Qt6::Test)
  target_compile_definitions(capture_bench PRIVATE
    KANASOE_BENCH_TEXT="${PROJECT_SOURCE_DIR}/bench/data/wagahai.txt")
endif()
