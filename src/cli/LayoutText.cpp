// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LayoutText.h"

#include <QString>

#include "cli/Cli.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LegendText.h"
#include "util/DecimalNumber.h"

namespace quellmark::cli {

// Converts text between UTF-8 and UTF-16 through QString and checks names typed for the layout
// subcommands. Typed names become UTF-16 first, because layouts are looked up and device names
// measured in that form. CheckUsbName returns its reason as text for the caller to print, while
// FindLayoutOrExplain prints its own.
std::string ToUtf8(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text)).toStdString();
}

std::u16string FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

std::string EscapeLegend(std::u16string_view legend) {
  return ToUtf8(EscapedLegend(legend));
}

std::optional<int> ParseNumber(std::string_view text) {
  return ParseDecimalNumber(text);
}

std::string DeviceNameSizeProblem(std::u16string_view name, const EncodedDeviceName& encoded) {
  // Length comes first: 17 plain letters fail here, while ten characters of two bytes each pass
  // and are caught below as too many bytes.
  if (name.size() > kDeviceNameSize) {
    return "at most " + std::to_string(kDeviceNameSize) + " characters (UTF-16 code units), got " +
           std::to_string(name.size());
  }
  if (encoded.cut) {
    return "it needs more than " + std::to_string(kDeviceNameSize) +
           " bytes in this locale's code page";
  }
  return {};
}

CheckedUsbName CheckUsbName(std::string_view utf8) {
  const std::u16string name = FromUtf8(utf8);
  CheckedUsbName checked;
  const EncodedDeviceName encoded = SetUsbName(checked.bytes, name);
  checked.problem = DeviceNameSizeProblem(name, encoded);
  // The keyboard would keep the '?' for good; better to ask for another name now.
  if (checked.problem.empty() && encoded.substituted) {
    checked.problem = "it has characters this locale's code page lacks";
  }
  // A refused name leaves no partly encoded bytes behind; all zero means that no name is sent.
  if (!checked.problem.empty()) checked.bytes.fill(0);
  return checked;
}

std::optional<int> FindLayoutOrExplain(const std::string& name, Cli& cli) {
  if (const std::optional<int> layout = LayoutCatalogue::FindLayout(FromUtf8(name))) {
    return layout;
  }
  std::string names;
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    // Builds " A, B": the first name brings a space, later ones a comma.
    names += (layout == 0 ? " " : ", ") + ToUtf8(LayoutCatalogue::Name(layout));
  }
  cli.PrintError("unknown layout '" + name + "'; the layouts are:" + names +
                 " (names are case-sensitive)");
  return std::nullopt;
}

}  // namespace quellmark::cli
