# The RTF reader on arbitrary bytes; seed it with real RTF files.
kanasoe_add_fuzzer(rtf_reader_fuzz ${CMAKE_CURRENT_LIST_DIR}/rtf_reader_fuzz.cpp kanasoe_rtf)
