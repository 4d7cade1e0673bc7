// HUD text labels.
#include "engine/ui/UiLabel.h"

#include <charconv>

namespace engine {

// Keeps the shown string current; SetNumber formats on the stack and goes through SetText, which
// skips equal text.
void UiLabel::SetText(std::string_view value) {
  if (text == value) return;
  text.assign(value);
}

void UiLabel::SetNumber(long long value) {
  // A 64-bit value takes at most 20 characters with its sign.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  SetText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void UiLabel::Describe(Inspector& out) const {
  out.Field("text", text);
  out.Field("alpha", color.w);
}

}  // namespace engine
