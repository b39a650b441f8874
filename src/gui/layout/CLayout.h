// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "device/DeviceCommands.h"
#include "layout/KeySlot.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditor.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QShowEvent;
class QWidget;

namespace quellmark {

class GridKeyNavigation;
class HeldKeyOverlay;
class Prompts;
class SpokenStatus;

// The layout dialog (template 139): choose one of the built-in layouts, look at its keys, remap
// keys in the Custom grid with codes clicked in the Model grid, and with OK save the settings and
// upload the configuration. It works on its layout document through one LayoutEditor.
class CLayout final : public QDialog {
  Q_OBJECT

 public:
  struct Context {
    Prompts& prompts;
    // Where app.ini and layout_config.bin are read and app.ini is written.
    QString dataFolder;
    // Starts sending the USB name and the packed image to the keyboard and returns at once:
    // true when it started, and OnUploadEnded() then follows; false when it could not start.
    std::function<bool(const DeviceName& usbName, const LayoutConfigImage& image)> upload;
  };

  CLayout(Context context, QWidget* parent);
  ~CLayout() override;

  const LayoutEditor& Editor() const { return editor_; }
  // What a screen reader hears wherever the focus is.
  SpokenStatus& spokenStatus() { return *spokenStatus_; }
  // True from OK's start of an upload until it has ended: the dialog cannot be ended meanwhile.
  bool IsUploading() const { return uploading_; }
  // The upload that OK started was accepted: the completion dialog runs on top of this one,
  // which takes input again for it but still cannot be ended.
  void OnUploadCompleted();
  // The upload that OK started has ended (after a completion, once its dialog has): the dialog
  // ends.
  void OnUploadEnded();

  // Esc and the close box (QDialog's closeEvent rejects); ignored while the upload runs.
  void reject() override;
  // Shows or hides it without telling assistive technology of each control (QuietWhileBuilding).
  void setVisible(bool visible) override;

 private slots:
  void OnLayoutChanged();
  void OnSeeDefaultLayout();
  void OnOkClicked();
  void OnUseLastConfig();
  void OnLockFn();
  void OnReload();
  void OnModelKeyClicked(KeySlot slot);
  void OnCustomKeyClicked(KeySlot slot);
  void OnClearAll();
  void OnClear();
  void OnKeyCombination();
  void OnBack();
  // Ctrl+S and Ctrl+O: the layout as a file to keep or share, and such a file loaded as "Use
  // last config" loads the stored one.
  void OnSaveLayoutFile();
  void OnOpenLayoutFile();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FindControls();
  // Makes each printed number the label of its key.
  void LinkPrintedNumbers(const std::vector<QAbstractButton*>& keys);
  void GatherLowerHalf();
  void MakeRoomForTheCustomTitle();
  // The keys of |key|'s codes as they are said aloud.
  QStringList SpokenCodes(KeySlot key) const;
  void ConnectHandlers();
  // Start-up's and "Use last config"'s reading of the stored state. A file that is missing,
  // unreadable or damaged is never loaded; the sentence for the operator is returned (empty when
  // the file was loaded). At start-up the settings still apply; a request leaves the edits as
  // they were.
  QString LoadLastConfig(bool atStartUp);
  // What every layout change shows: selections on key 0, the Shift keys, both grids' texts.
  void ShowLayoutChange();
  void ShowCustomText(KeySlot key);
  void ShowSelectedText();
  void ShowHeld();
  void ApplyHeight();
  void SelectKey(std::array<QAbstractButton*, kSlotCount>& grid, KeySlot slot);

  Context context_;
  LayoutEditor editor_;
  int m_layoutCount = 0;
  int fullHeight_ = 0;
  // What start-up could not load, told once the window is on screen.
  QString startUpProblem_;
  bool uploading_ = false;

  QComboBox* m_layoutCombo = nullptr;
  QCheckBox* m_lockFn = nullptr;
  QCheckBox* m_keyCombination = nullptr;
  QPlainTextEdit* assignmentText_ = nullptr;
  QPlainTextEdit* bluetoothName_ = nullptr;
  QPlainTextEdit* usbName_ = nullptr;
  std::array<QAbstractButton*, kSlotCount> modelKeys_{};
  std::array<QAbstractButton*, kSlotCount> customKeys_{};
  std::array<HeldKeyOverlay*, kSlotCount> heldOverlays_{};
  GridKeyNavigation* modelNavigation_ = nullptr;
  GridKeyNavigation* customNavigation_ = nullptr;
  // The Custom grid and the editing controls below it: hidden while the window is collapsed.
  QWidget* lowerHalf_ = nullptr;
  // What a screen reader hears wherever the focus is.
  std::unique_ptr<SpokenStatus> spokenStatus_;
};

}  // namespace quellmark
