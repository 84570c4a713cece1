// The label below the editor that names the encoding of the file the editor
// shows; text that came from no file (a capture) shows the bare caption.
#pragma once

#include <optional>
#include <string>

class QLabel;

namespace kanasoe {

// `encodingName` nothing: no file's encoding to name.
void ShowEncoding(QLabel& label, const std::optional<std::u16string>& encodingName);

}  // namespace kanasoe
