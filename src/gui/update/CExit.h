// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>
#include <chrono>
#include <memory>

class QLabel;

namespace quellmark {

class CountdownButton;
class SpokenStatus;

// The completion dialog (dialog 136): says that the work succeeded and that the window will
// close, counts down on its button once per |tick| and ends by itself at zero. The button, Esc
// and the close box end it at once.
class CExit : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kCountdownSeconds = 30;
  // How often a screen reader is told the time left, in seconds.
  static constexpr int kSpokenEvery = 10;

  explicit CExit(int secondsLeft = kCountdownSeconds,
                 std::chrono::milliseconds tick = std::chrono::seconds(1),
                 QWidget* parent = nullptr);

  ~CExit() override;

  int secondsLeft() const { return m_secondsLeft; }
  // What a screen reader hears wherever the focus is: the time left, then that it closes.
  SpokenStatus& spokenStatus() { return *spokenStatus_; }

 protected:
  // Every way of ending it stops the countdown.
  void done(int result) override;

 private slots:
  void OnTimer();

 private:
  void OnInitDialog(std::chrono::milliseconds tick);
  void ShowSecondsLeft();

  int m_secondsLeft;
  QLabel* message_ = nullptr;
  CountdownButton* okButton_ = nullptr;
  std::unique_ptr<SpokenStatus> spokenStatus_;
  QTimer countdown_;
};

}  // namespace quellmark
