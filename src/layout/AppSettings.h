// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "layout/IniFile.h"

namespace quellmark {

inline constexpr const char* kAppIniFileName = "app.ini";

// What the layout dialog keeps in app.ini, section "config".
struct AppSettings {
  QString usbName;   // "USBName": at most 31 characters are read, 16 written
  int comboSel = 0;  // "comboSel": the layout index, 0-12

  static constexpr int kUsbNameReadLimit = 31;
  static constexpr int kUsbNameWriteLimit = 16;
};

struct AppSettingsReadResult {
  AppSettings settings;
  QString error;  // the file exists but could not be read; the defaults were used
};

// The settings in |folder|'s app.ini. Missing file or keys give the defaults: an empty name and
// the "UK_Quellmark" layout, which also replaces a layout index that is not 0-12.
AppSettingsReadResult ReadAppSettings(const QString& folder);

// Sets both keys in |folder|'s app.ini, keeping whatever else the file holds.
[[nodiscard]] IniWriteResult WriteAppSettings(const QString& folder, const AppSettings& settings);

}  // namespace quellmark
