# The RTF reader on arbitrary bytes; seeded with real RTF files.
kanasoe_add_fuzzer(rtf_reader_fuzz ${CMAKE_CURRENT_LIST_DIR}/rtf_reader_fuzz.cpp
  SEEDS ${KANASOE_SEEDS}/rtf ${PROJECT_SOURCE_DIR}/documents/tests/golden/letter.rtf
  LIBRARIES kanasoe_rtf)
