/*
 * Turns a mask of source bits into display names by testing the bits from lowest to highest, so 5
 * gives IPADIC, then EDICT, and 0 an empty list.
 */
#include "readings/reading_choice.h"

namespace kanasoe {

std::vector<std::string_view> ReadingSourceNames(unsigned sources) {
  std::vector<std::string_view> names;
  if (sources & kSourceIpadic) names.push_back("IPADIC");
  if (sources & kSourceUnidic) names.push_back("UniDic");
  if (sources & kSourceEdict) names.push_back("EDICT");
  if (sources & kSourceUserDictionary) names.push_back("user dictionary");
  if (sources & kSourceDocument) names.push_back("the document");
  if (sources & kSourceGlosses) names.push_back("glosses");
  return names;
}

}  // namespace kanasoe
