# The document loader: bytes decoded as a file is loaded, annotated with a
# stand-in reading service and saved as text and as RTF.
kanasoe_add_fuzzer(document_loader_fuzz ${CMAKE_CURRENT_LIST_DIR}/document_loader_fuzz.cpp
  SEEDS ${KANASOE_SEEDS}/documents ${PROJECT_SOURCE_DIR}/documents/tests/golden
  LIBRARIES kanasoe_documents_core kanasoe_cli_lib)
