// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "MainWindowFixture.h"
#include "gui/update/CExit.h"
#include "gui/update/CFirmware.h"
#include "gui/update/CountdownButton.h"
#include "res/ExitDialogTemplate.h"
#include "res/FirmwareDialogTemplate.h"

namespace quellmark::testing {

// The main window on the virtual keyboard with its update dialog, and the files a transfer
// takes and leaves in the program's folder.
class UpdateWindowFixture : public MainWindowFixture {
 protected:
  using Bytes = std::vector<std::uint8_t>;

  // The record of the worked example: B0..B7 = 01..08, M0..M7 = 11..18.
  static VirtualKeyboard::VersionRecord ExampleRecord() {
    return {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
            0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
  }

  CFirmware& Firmware() const { return window->firmwareDialog(); }

  template <class Widget = QWidget>
  Widget* FirmwareControl(int id) const {
    Widget* widget = FindControl<Widget>(Firmware(), id);
    EXPECT_NE(widget, nullptr) << id;
    return widget;
  }
  QString FirmwareText() const { return FirmwareControl<QLabel>(kIdcFirmwareText)->text(); }
  QString TransferStatus() const {
    return Firmware().findChild<QLabel*>(QStringLiteral("transferStatus"))->text();
  }

  // File, Update, Auto Update, Config.
  std::vector<bool> FirmwareButtons() const {
    std::vector<bool> states;
    for (int id : {kIdcFile, kIdcUpdate, kIdcAutoUpdate, kIdcConfig})
      states.push_back(FirmwareControl(id)->isEnabled());
    return states;
  }
  bool FirmwareButtonsEnabled() const {
    return FirmwareButtons() == std::vector<bool>{true, true, true, true};
  }

  // Answers the question with Yes and opens the update dialog.
  void OpenUpdateDialog() {
    prompts.yesNoAnswers.push_back(true);
    QTest::mouseClick(Control(kIdcAdvance), Qt::LeftButton);
    ASSERT_TRUE(Firmware().isVisible());
  }
  // Opens the update dialog and waits until the versions are shown.
  void OpenUpdateDialogAndReadVersions() {
    OpenUpdateDialog();
    ASSERT_TRUE(WaitUntil([&] { return FirmwareText().startsWith("Firmware Versions:"); }));
  }

  QString WriteFile(const QString& name, const Bytes& bytes) const {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }
  static Bytes Pattern(std::size_t length, std::uint8_t seed = 7) {
    Bytes bytes(length);
    std::uint32_t state = seed;
    for (auto& byte : bytes) {
      state = state * 1103515245u + 12345u;
      byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
  }
  bool CopyExists() const {
    return !QDir(folder.path())
                .entryList({QStringLiteral("temp.quellmark-*")}, QDir::Files)
                .isEmpty();
  }

  // Chooses |path| with the File button and presses Update.
  void FlashFile(const QString& path) {
    prompts.chosenFiles.push_back(path);
    QTest::mouseClick(FirmwareControl(kIdcFile), Qt::LeftButton);
    QTest::mouseClick(FirmwareControl(kIdcUpdate), Qt::LeftButton);
  }

  std::size_t ImagesReceived() const { return keyboard.ReceivedImages().size(); }

  bool WindowsClosed() const { return !window->isVisible() && !Firmware().isVisible(); }
};

// Watches for the completion dialog while the code under test runs its modal loop: records the
// button's texts and, when told to, presses the button as soon as it shows.
class CompletionWatcher {
 public:
  explicit CompletionWatcher(bool pressButton) : pressButton_(pressButton) {
    timer_.callOnTimeout([this] { Look(); });
    timer_.start(1);
  }

  int timesShown = 0;
  QStringList messages;
  QStringList buttonTexts;

 private:
  void Look() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<CExit*>(widget);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      if (!dialog->property("watched").toBool()) {
        dialog->setProperty("watched", true);
        ++timesShown;
        messages << FindControl<QLabel>(*dialog, kIdcExitMessage)->text();
      }
      auto* button = FindControl<CountdownButton>(*dialog, kIdcExitOk);
      if (buttonTexts.isEmpty() || buttonTexts.back() != button->caption())
        buttonTexts << button->caption();
      if (pressButton_) button->click();
    }
  }

  bool pressButton_;
  QTimer timer_;
};

}  // namespace quellmark::testing
