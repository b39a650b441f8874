// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <chrono>
#include <memory>

#include "session/KeyboardController.h"
#include "update/TransferOutcome.h"

class QLabel;
class QSlider;

namespace quellmark {

class CFirmware;
class OwnerDrawButton;
class Prompts;
class SpokenStatus;

// The main window (dialog 102): the click gauge, the limit slider with its labels, and the
// Reset, Advance and Exit buttons. A view of the keyboard controller: it shows the count and
// the connection, hands the buttons' requests to the controller, and shows how a transfer
// ended. Every way of closing the window asks the controller to close (the close command goes
// to the keyboard first); when it has, the update dialog and this window close.
class CQuellmarkDlg : public QDialog {
  Q_OBJECT

 public:
  // How long after its first activation the window says the keyboard's state, unless a change
  // of it was said before.
  static constexpr std::chrono::milliseconds kFirstStateDelay{600};

  // |prompts| asks the user.
  CQuellmarkDlg(KeyboardController& controller, Prompts& prompts, QWidget* parent = nullptr);
  ~CQuellmarkDlg() override;

  // Clicks allowed before the keyboard locks, as the slider sets it (display only).
  float clickLimit() const { return m_clickLimit; }
  // The last count the keyboard reported.
  float clickCount() const { return static_cast<float>(controller_.clickCount()); }
  // What the gauge shows in place of the count while the keyboard is found but cannot be
  // opened; empty otherwise.
  const QString& keyboardNotice() const { return controller_.keyboardNotice(); }

  // The one update dialog, created with this window.
  CFirmware& firmwareDialog() { return *m_pFirmwareDlg; }
  // What a screen reader hears wherever the focus is: the keyboard's state as it changes, and
  // the count where it is news.
  SpokenStatus& spokenStatus() { return *spokenStatus_; }

 public slots:
  void OnResetClicked();
  void OnAdvanceClicked();
  void OnExitClicked();
  void OnLimitChanged(int position);
  // Esc, the close box and a posted close all end here.
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void OnInitDialog();
  void OnDrawItem(OwnerDrawButton& control, QPainter& painter);
  void SetDeviceButtonsEnabled(bool enabled);
  // Hands the gauge what it shows, for the eye and for screen readers; with |sayCount|, the
  // count is said even when unchanged or the gauge is not focused.
  void RefreshGauge(bool sayCount = false);
  // Says the keyboard's state, while a window of the program is active.
  void SayKeyboardState();
  void OnTransferEnded(TransferKind kind, const TransferOutcome& outcome);
  // The completion dialog; when it ends, the update dialog and this window close.
  void ShowCompletionAndClose();
  void OnControllerClosed();

  KeyboardController& controller_;
  Prompts& prompts_;

  OwnerDrawButton* gauge_ = nullptr;
  OwnerDrawButton* resetButton_ = nullptr;
  OwnerDrawButton* advanceButton_ = nullptr;
  OwnerDrawButton* exitButton_ = nullptr;
  QSlider* m_limitSlider = nullptr;
  QLabel* limitValue_ = nullptr;
  QLabel* limitCaption_ = nullptr;

  float m_clickLimit = 0;
  bool painted_ = false;
  bool activatedBefore_ = false;
  bool stateSaid_ = false;
  // Reset was pressed: the count that answers it is said.
  bool countAsked_ = false;
  std::unique_ptr<SpokenStatus> spokenStatus_;

  std::unique_ptr<CFirmware> m_pFirmwareDlg;
};

}  // namespace quellmark
