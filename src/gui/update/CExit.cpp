// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/update/CExit.h"

#include <QLabel>
#include <QPushButton>

#include "res/DialogBuilder.h"
#include "res/ExitDialogTemplate.h"

namespace quellmark {

CExit::CExit(int secondsLeft, std::chrono::milliseconds tick, QWidget* parent)
    : QDialog(parent), m_secondsLeft(secondsLeft) {
  BuildDialog(*this, ExitDialogTemplate());
  message_ = FindControl<QLabel>(*this, kIdcExitMessage);
  okButton_ = FindControl<QPushButton>(*this, kIdcExitOk);
  OnInitDialog(tick);
}

void CExit::OnInitDialog(std::chrono::milliseconds tick) {
  // The message always names the full countdown, whatever is left of it.
  message_->setText(tr("Success! The window will close in 30s"));
  ShowSecondsLeft();
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(&countdown_, &QTimer::timeout, this, &CExit::OnTimer);
  countdown_.start(tick);
}

void CExit::OnTimer() {
  --m_secondsLeft;
  ShowSecondsLeft();
  if (m_secondsLeft <= 0) accept();
}

void CExit::done(int result) {
  countdown_.stop();
  QDialog::done(result);
}

void CExit::ShowSecondsLeft() {
  okButton_->setText(tr("Done(%1s)").arg(m_secondsLeft));
}

}  // namespace quellmark
