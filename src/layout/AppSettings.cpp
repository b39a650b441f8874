// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/AppSettings.h"

#include <QDir>
#include <limits>
#include <optional>

#include "layout/LayoutCatalogue.h"

namespace quellmark {
namespace {

const QString kSection = QStringLiteral("config");
const QString kUsbNameKey = QStringLiteral("USBName");
const QString kComboSelKey = QStringLiteral("comboSel");

QString PathIn(const QString& folder) {
  return QDir(folder).filePath(QString::fromLatin1(kAppIniFileName));
}

// As the platform's integer read of a settings value: blanks, a sign, then the digits up to the
// first other character, so "5x" is 5 and "x5", without a leading digit, is 0. An empty value,
// or one beyond int, is no number.
std::optional<int> LeadingInteger(const QString& text) {
  if (text.isEmpty()) return std::nullopt;  // an empty value reads as a missing one
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long long value = 0;
  const qsizetype firstDigit = i;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i].unicode() - u'0');
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
  }
  if (i == firstDigit) return 0;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

AppSettingsReadResult ReadAppSettings(const QString& folder) {
  AppSettingsReadResult result;
  result.settings.comboSel = LayoutCatalogue::DefaultLayout();
  const IniReadResult read = ReadIniFile(PathIn(folder));
  result.error = read.error;
  if (!read.found) return result;
  if (const std::optional<QString> name = read.file.Value(kSection, kUsbNameKey)) {
    result.settings.usbName = name->left(AppSettings::kUsbNameReadLimit);
  }
  if (const std::optional<QString> text = read.file.Value(kSection, kComboSelKey)) {
    const std::optional<int> index = LeadingInteger(*text);
    if (index && *index >= 0 && *index < LayoutCatalogue::LayoutCount()) {
      result.settings.comboSel = *index;
    }
  }
  return result;
}

IniWriteResult WriteAppSettings(const QString& folder, const AppSettings& settings) {
  const QString path = PathIn(folder);
  IniReadResult read = ReadIniFile(path);
  // A file that exists but cannot be read is not replaced: what else it holds would be lost.
  if (!read.error.isEmpty()) return IniWriteResult{false, read.error};
  read.file.SetValue(kSection, kUsbNameKey, settings.usbName.left(AppSettings::kUsbNameWriteLimit));
  read.file.SetValue(kSection, kComboSelKey, QString::number(settings.comboSel));
  return WriteIniFile(path, read.file);
}

}  // namespace quellmark
