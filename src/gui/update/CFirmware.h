// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>

#include "gui/layout/CLayout.h"
#include "session/KeyboardController.h"
#include "update/AutoUpdatePlan.h"
#include "update/KeyboardVersionTexts.h"
#include "update/TransferOutcome.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quellmark {

class Prompts;

// The update dialog (dialog 135): the keyboard's firmware versions, the chosen segment file,
// the two Update buttons and the layout's Config. The main window owns one for its whole life,
// so the chosen file and the version texts survive from one opening to the next. Each opening
// asks the controller for a readout; closing stops that readout and never waits for it. Config
// opens the layout dialog, which hands its upload to the controller.
class CFirmware : public QDialog {
  Q_OBJECT

 public:
  CFirmware(KeyboardController& controller, Prompts& prompts, QWidget* parent = nullptr);
  ~CFirmware() override;

  // Opens the dialog, modal to the application, and starts a readout; returns at once.
  void OpenAndReadVersions();

  QString filePath() const { return m_filePath; }
  KeyboardVersionTexts versionTexts() const { return versions_; }
  // The layout dialog while it is open.
  CLayout* layoutDialog() const { return layoutDialog_; }

 public slots:
  void OnFileClicked();
  void OnUpdateClicked();
  void OnAutoUpdateClicked();
  void OnConfigClicked();

 protected:
  // Every way of closing ends here: the readout is told to stop and the dialog forgets it; a
  // layout dialog still open closes with it.
  void done(int result) override;

 private:
  // One decision of Auto Update and the folder its file is in.
  struct AutoUpdateStep {
    QString folder;
    AutoUpdateDecision decision;
  };
  // Takes the steps in order, stopping at each message until it is confirmed.
  void RunAutoUpdateSteps(const std::shared_ptr<std::deque<AutoUpdateStep>>& steps);
  void OnInitDialog();
  void OnReady(std::uint64_t opening);
  void OnVersionsRead(std::uint64_t opening, const VersionReadout& readout);
  bool IsCurrent(std::uint64_t opening) const;
  void UpdateButtons();
  // Gives the first button the focus once in each opening, as soon as it is enabled, unless the
  // user has put the focus elsewhere meanwhile.
  void PlaceFirstFocus();
  void SetText(const QString& text);
  void OnTransferStarted(TransferKind kind);
  void ShowProgress(std::uint64_t sent, std::uint64_t total);
  void OnTransferEnded(TransferKind kind, const TransferOutcome& outcome);

  KeyboardController& controller_;
  Prompts& prompts_;

  QLabel* text_ = nullptr;
  QPushButton* fileButton_ = nullptr;
  QPushButton* updateButton_ = nullptr;
  QPushButton* autoUpdateButton_ = nullptr;
  QPushButton* configButton_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* transferStatus_ = nullptr;
  // The Update or Config button last pressed.
  QPointer<QPushButton> pressedButton_;

  // The chosen file and the four version texts of the last readout.
  QString m_filePath;
  KeyboardVersionTexts versions_;

  std::uint64_t opening_ = 0;  // the readout of this opening; a late report of another is dropped
  bool ready_ = false;         // the keyboard reported ready in this opening, and is still there
  // The keyboard reported ready once in this opening: File and Config stay usable after it goes
  // (a layout is written with or without a keyboard); only the Update buttons need it.
  bool enabledOnce_ = false;
  bool firstFocusPlaced_ = false;   // PlaceFirstFocus has run in this opening
  bool autoUpdateRunning_ = false;  // Auto Update waits for a message to be confirmed
  QPointer<CLayout> layoutDialog_;
};

}  // namespace quellmark
