/*
 * Fills the encoding label, then fits its size to the new text, which setting the text alone would
 * not do.
 */
#include "shell/encoding_label.h"

#include <QLabel>

#include "documents/document_bytes.h"
#include "shell/texts.h"

namespace kanasoe {

void ShowEncoding(QLabel& label, const std::optional<std::u16string>& encodingName) {
  label.setText(encodingName ? QString::fromStdU16String(EncodingLabel(*encodingName))
                             : texts::kEncodingLabel);
  label.adjustSize();
}

}  // namespace kanasoe
