# The reading model's training rows (scripts/train-reading-model) and EDICT's load time.
add_executable(reading-rows ${CMAKE_CURRENT_LIST_DIR}/reading_rows.cpp)
target_link_libraries(reading-rows PRIVATE kanasoe_mecab)

add_executable(edict_bench ${CMAKE_CURRENT_LIST_DIR}/edict_bench.cpp)
target_link_libraries(edict_bench PRIVATE kanasoe_readings benchmark::benchmark)

# The training script on a tiny sample, so that it keeps working: rows from a
# few lines with IPADIC alone and the sample gloss table (some documents
# given their first glosses), labelled by their printed ruby, trained, both
# headers written.
find_program(KANASOE_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(KANASOE_PYTHON3)
  set(_sample ${PROJECT_SOURCE_DIR}/scripts/tests/reading-sample)
  add_test(NAME train_reading_model_tiny
    COMMAND ${CMAKE_COMMAND} -E env KANASOE_MECAB_SECOND_DICDIR= KANASOE_EDICT=${PROJECT_SOURCE_DIR}/readings/tests/data/edict-sample.euc
      KANASOE_GLOSSES=${PROJECT_SOURCE_DIR}/readings/tests/data/gloss-sample.kgt
      sh -c "$<TARGET_FILE:reading-rows> --given-ruby ${_sample}/ruby.tsv ${_sample}/docs.tsv rows.tsv ${_sample}/s1.txt ${_sample}/s2.txt ${_sample}/s3.txt ${_sample}/s4.txt ${_sample}/s5.txt && ${KANASOE_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/train-reading-model --rows rows.tsv --ruby ${_sample}/ruby.tsv --docs ${_sample}/docs.tsv --out weights.h && grep -q 'kAll\\[\\]' weights.h && grep -q 'kAllGlosses\\[\\]' weights.h && grep -q 'kAllWrongRival\\[\\]' error_model_weights.h && grep -q 'kAllMarkAbove' error_model_weights.h"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endif()
