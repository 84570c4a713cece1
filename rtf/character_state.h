// The character formatting an RTF group carries: the plain properties (\f,
// \fs, \b, \i, \ul, \cf) and the associated ones (\af, \afs, \ab, \ai).
//
// Associated properties belong to the font class in force when they are
// given: low ANSI (\loch, also before any class is named), high ANSI
// (\hich) or double-byte (\dbch). Text takes the associated properties of
// the class in force where it stands, so LibreOffice's
// {\dbch\afs40\ab\dbch 漢字} is bold at 20 pt, while an \ab given under
// \loch leaves text under \dbch alone. Those given for right-to-left or
// complex-script text (\rtlch, \fcs1) are not for the text this reader
// keeps and are dropped. Of a plain and an associated property for the
// class in force, the one given last counts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kanasoe::rtf {

enum class FontClass : std::uint8_t { kLowAnsi, kHighAnsi, kDoubleByte };

class CharacterState {
 public:
  // \plain: every property at RTF's default, low ANSI in force.
  void Reset() { *this = CharacterState{}; }

  void SelectClass(FontClass fontClass) { class_ = fontClass; }
  void SetRightToLeft(bool on) { rightToLeft_ = on; }
  void SetComplexScript(bool on) { complexScript_ = on; }

  // fontNumber -1: the document's default font.
  void SetFont(int fontNumber) { font_ = fontNumber, InForce().font.reset(); }
  void SetHalfPoints(int halfPoints) { halfPoints_ = halfPoints, InForce().halfPoints.reset(); }
  void SetBold(bool on) { bold_ = on, InForce().bold.reset(); }
  void SetItalic(bool on) { italic_ = on, InForce().italic.reset(); }
  void SetUnderline(bool on) { underline_ = on; }
  void SetColor(int index) { color_ = index; }

  void SetAssociatedFont(int fontNumber) { if (ForThisText()) InForce().font = fontNumber; }
  void SetAssociatedHalfPoints(int halfPoints) { if (ForThisText()) InForce().halfPoints = halfPoints; }
  void SetAssociatedBold(bool on) { if (ForThisText()) InForce().bold = on; }
  void SetAssociatedItalic(bool on) { if (ForThisText()) InForce().italic = on; }

  // What text standing here is written in.
  int Font() const { return Pick(InForce().font, font_); }
  int HalfPoints() const { return Pick(InForce().halfPoints, halfPoints_); }
  bool Bold() const { return Pick(InForce().bold, bold_); }
  bool Italic() const { return Pick(InForce().italic, italic_); }
  bool Underline() const { return underline_; }
  int Color() const { return color_; }

 private:
  struct Associated {
    std::optional<int> font;
    std::optional<int> halfPoints;
    std::optional<bool> bold;
    std::optional<bool> italic;
  };
  template <typename T>
  static T Pick(const std::optional<T>& associated, T plain) { return associated.value_or(plain); }

  bool ForThisText() const { return !rightToLeft_ && !complexScript_; }
  Associated& InForce() { return associated_[static_cast<std::size_t>(class_)]; }
  const Associated& InForce() const { return associated_[static_cast<std::size_t>(class_)]; }

  int font_ = -1;
  int halfPoints_ = 24;
  int color_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  FontClass class_ = FontClass::kLowAnsi;
  bool rightToLeft_ = false;
  bool complexScript_ = false;
  std::array<Associated, 3> associated_{};
};

}  // namespace kanasoe::rtf
