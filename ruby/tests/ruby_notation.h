// Lines with ruby written compactly for tables: 【base|reading】 is a ruby
// segment, everything else plain text.
#pragma once

#include <ostream>
#include <string>

#include "base/utf.h"
#include "ruby/ruby_text.h"

namespace kanasoe::ruby::testing {

inline RubyLine Notation(std::u16string_view text) {
  RubyLine line;
  auto plain = [&](std::u16string_view piece) {
    if (piece.empty()) return;
    if (line.empty() || line.back().IsRuby()) line.push_back({});
    line.back().Base.append(piece);
  };
  size_t done = 0;
  for (size_t open; (open = text.find(u'【', done)) != std::u16string_view::npos;) {
    const size_t bar = text.find(u'|', open);
    const size_t close = text.find(u'】', bar);
    plain(text.substr(done, open - done));
    line.push_back({std::u16string(text.substr(open + 1, bar - open - 1)),
                    std::u16string(text.substr(bar + 1, close - bar - 1))});
    done = close + 1;
  }
  plain(text.substr(done));
  return line;
}

inline std::string Show(const RubyLine& line) {
  std::u16string out;
  for (const auto& segment : line) {
    if (!segment.IsRuby()) {
      out += u"«" + segment.Base + u"»";
      continue;
    }
    out += u"【" + segment.Base + u"|" + segment.Reading + u"】";
  }
  return Utf16ToUtf8(out);
}

}  // namespace kanasoe::ruby::testing

namespace kanasoe::ruby {
// Segments print as text in test failures.
inline void PrintTo(const Segment& segment, std::ostream* os) {
  *os << testing::Show({segment});
}
}  // namespace kanasoe::ruby
