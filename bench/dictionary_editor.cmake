# The dictionary editor with 10,000 entries: open, type a word, register it,
# close and save. Runs offscreen.
if(KANASOE_GUI)
  add_executable(dictionary_editor_bench ${CMAKE_CURRENT_LIST_DIR}/dictionary_editor_bench.cpp)
  target_link_libraries(dictionary_editor_bench PRIVATE kanasoe_dictionary_editor kanasoe_scripted_dialogs
    benchmark::benchmark)
endif()
