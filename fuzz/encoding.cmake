# Encoding detection and one target per codec (decode and encode).
kanasoe_add_fuzzer(encoding_detect_fuzzer ${CMAKE_CURRENT_LIST_DIR}/encoding_detect_fuzzer.cpp
  SEEDS ${KANASOE_SEEDS}/documents LIBRARIES kanasoe_encoding)
foreach(codec IN ITEMS sjis:0 eucjp:1 iso2022jp:2 utf16le:3 utf16be:4 utf8:5 utf8bom:6
                       utf32le:7 utf32be:8 default:-1)
  string(REPLACE ":" ";" parts ${codec})
  list(GET parts 0 name)
  list(GET parts 1 code)
  kanasoe_add_fuzzer(encoding_${name}_fuzzer ${CMAKE_CURRENT_LIST_DIR}/encoding_codec_fuzzer.cpp
    SEEDS ${KANASOE_SEEDS}/documents LIBRARIES kanasoe_encoding)
  target_compile_definitions(encoding_${name}_fuzzer PRIVATE KANASOE_FUZZ_CODE=${code})
endforeach()
