// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/update/CExit.h"

#include <QLabel>
#include <QPushButton>

#include "gui/update/CountdownButton.h"
#include "res/DialogBuilder.h"
#include "res/ExitDialogTemplate.h"

namespace quellmark {

CExit::CExit(int secondsLeft, std::chrono::milliseconds tick, QWidget* parent)
    : QDialog(parent), m_secondsLeft(secondsLeft) {
  BuildDialog(*this, ExitDialogTemplate());
  message_ = FindControl<QLabel>(*this, kIdcExitMessage);
  okButton_ = CountdownButton::Replacing(FindControl<QPushButton>(*this, kIdcExitOk));
  OnInitDialog(tick);
}

void CExit::OnInitDialog(std::chrono::milliseconds tick) {
  // The message always names the full countdown, whatever is left of it.
  message_->setText(tr("Success! The window will close in 30s"));
  // For screen readers: the dialog is described by its message, read once as it opens; the
  // button keeps one name, and the time left is its description, renewed only every
  // kSpokenEvery seconds rather than at each tick of the caption.
  setAccessibleDescription(message_->text());
  okButton_->setText(tr("Done"));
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
  okButton_->SetCaption(tr("Done(%1s)").arg(m_secondsLeft));
  const bool first = okButton_->accessibleDescription().isEmpty();
  if (!first && (m_secondsLeft % kSpokenEvery != 0 || m_secondsLeft == 0)) return;
  okButton_->setAccessibleDescription(tr("Closes in %n seconds", nullptr, m_secondsLeft));
}

}  // namespace quellmark
