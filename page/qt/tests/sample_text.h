// A short passage with what the layout treats apart: readings longer and
// shorter than their bases, punctuation, brackets, Latin letters, numbers.
#pragma once

#include <string>

#include "base/text_lines.h"
#include "ruby/ruby_text.h"

namespace kanasoe::page {

inline ruby::RubyText SampleText() {
  return ruby::FromBrackets(
      SplitLines(u"吾輩<わがはい>は猫<ねこ>である。名前<なまえ>はまだ無<な>い。\n"
                 u"どこで生<うま>れたかとんと見当<けんとう>がつかぬ。何<なに>でも薄暗<うすぐら>い"
                 u"じめじめした所<ところ>でニャーニャー泣<な>いていた事<こと>だけは記憶<きおく>している。\n"
                 u"「承<うけたまわ>りました」と言<い>って、12月<がつ>25日<にち>にABCの本<ほん>を読<よ>んだ。\n"),
      u"<>");
}

}  // namespace kanasoe::page
