// The text of a document given on standard input: standard input is UTF-8
// always (RTF is recognised by its content and read as its text).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanasoe::cli {

// The text, a leading UTF-8 mark dropped; nothing for invalid UTF-8, with
// `error` "<name>: invalid UTF-8 at byte offset N".
std::optional<std::u16string> StandardInputText(std::string_view bytes, const std::string& name,
                                                std::string& error);

// The text of one input read whole: "-" is standard input as above, any
// other name a file read as the window opens documents (detected encoding,
// RTF as its text). Nothing, with `error` naming the input, when it cannot
// be read.
std::optional<std::u16string> InputText(const std::string& file, std::string& error);

}  // namespace kanasoe::cli
