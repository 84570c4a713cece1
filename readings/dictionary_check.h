// Checks a compiled MeCab dictionary folder before MeCab maps it: MeCab
// trusts the offsets inside its files, so one damaged byte can send it out
// of the file. What is checked is what keeps every look-up inside the files:
//   sys.dic, unk.dic  magic (the file's size), version, the sizes of the
//                     parts against the file, every double-array unit (a
//                     node's children inside the array, a leaf's tokens
//                     inside the token table), every token's connection ids
//                     against matrix.bin and its feature inside the features
//   matrix.bin        its size against its two dimensions
//   char.bin          its size against its category count, every
//                     character's categories among those counted
// Damage that keeps all of that in range (a changed cost, a changed
// reading, a unit routed to another word) gives other readings, not a
// crash, and cannot be told from a dictionary built that way. A file that
// is missing is left to MeCab, which says so itself.
#pragma once

#include <string>

namespace kanasoe {

// True when the files in `dir` hold together; otherwise false with `error`
// naming the file and what is wrong ("sys.dic: token 12 names feature
// 4000000 of 3000").
bool CheckDictionaryFiles(const std::string& dir, std::string* error = nullptr);

}  // namespace kanasoe
