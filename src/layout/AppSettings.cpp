#include "layout/AppSettings.h"

#include <QDir>

#include "layout/LayoutCatalogue.h"

namespace quellmark {
namespace {

const QString kSection = QStringLiteral("config");
const QString kUsbNameKey = QStringLiteral("USBName");
const QString kComboSelKey = QStringLiteral("comboSel");

QString PathIn(const QString& folder) {
  return QDir(folder).filePath(QString::fromLatin1(kAppIniFileName));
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
    bool isNumber = false;
    const int index = text->trimmed().toInt(&isNumber);
    if (isNumber && index >= 0 && index < LayoutCatalogue::LayoutCount()) {
      result.settings.comboSel = index;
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
