# Start-up to a shown window on a private Xvfb: bench/startup_time.sh runs
# this timer around the program.
if(KANASOE_GUI)
  add_executable(window_shown_time ${CMAKE_CURRENT_LIST_DIR}/window_shown_time.cpp)
  target_link_libraries(window_shown_time PRIVATE X11::X11)
endif()
