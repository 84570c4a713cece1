// The codec for an encoding code from the detector.
#pragma once

#include <cstdint>
#include <memory>

#include "encoding/encoding.h"

namespace kanasoe {

// 0 Shift_JIS (932), 1 EUC-JP (20932), 2 ISO-2022-JP (50220), 3/4 UTF-16
// little/big-endian, 5 UTF-8 (65001, no mark), 6 UTF-8 with mark, 7/8 UTF-32
// little/big-endian with mark; anything else (-1, UTF-7's 9) the system's
// default code page. The caller owns the result.
std::unique_ptr<TEncoding> EncodingFromCode(int32_t code);

}  // namespace kanasoe
