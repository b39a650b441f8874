/*
 * Converts text, reads slot numbers and option words, and looks up layouts for the layout
 * subcommands. The functions share no state and can be called in any order. Bad input comes back
 * as an empty optional; only the layout lookup also prints a message, so its callers need not add
 * one.
 */
#include <QString>
#include <charconv>

#include "cli/LayoutCli.h"
#include "layout/LayoutCatalogue.h"

namespace quellmark::cli {

std::string ToUtf8(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text)).toStdString();
}

std::u16string FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

std::string EscapeLegend(std::u16string_view legend) {
  std::u16string escaped;
  for (char16_t unit : legend) {
    // Backslashes are doubled too, so a real line break and a legend holding a backslash and an
    // "n" stay distinguishable.
    if (unit == u'\n') {
      escaped += u"\\n";
    } else if (unit == u'\\') {
      escaped += u"\\\\";
    } else {
      escaped.push_back(unit);
    }
  }
  return ToUtf8(escaped);
}

std::string Hex2(std::uint8_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // High digit first: 0xA7 gives "A7".
  return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::optional<int> ParseSlot(std::string_view text) {
  int slot = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), slot);
  // The whole text must be used up, so "12x" is refused; from_chars itself takes no leading space
  // or plus sign.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      !IsValidSlot(slot)) {
    return std::nullopt;
  }
  return slot;
}

std::optional<int> FindLayoutOrExplain(const std::string& name, CliContext& context) {
  if (const std::optional<int> layout = LayoutCatalogue::FindLayout(FromUtf8(name))) {
    return layout;
  }
  context.err << "quellmarkctl: unknown layout '" << name << "'; the layouts are:";
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    context.err << (layout == 0 ? " " : ", ") << ToUtf8(LayoutCatalogue::Name(layout));
  }
  context.err << " (names are case-sensitive)\n";
  return std::nullopt;
}

OptionWord SplitOptionWord(const std::string& word) {
  const std::size_t equals = word.find('=');
  // Only the first '=' splits: "--remap=5=7" gives "--remap" and "5=7". A short option such as
  // "-o=x" stays whole.
  if (!word.starts_with("--") || equals == std::string::npos) return {word, std::nullopt};
  return {word.substr(0, equals), word.substr(equals + 1)};
}

}  // namespace quellmark::cli
