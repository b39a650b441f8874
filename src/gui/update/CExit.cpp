// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/update/CExit.h"

#include <QLabel>
#include <QPushButton>

#include "gui/ButtonShortcuts.h"
#include "gui/SpokenStatus.h"
#include "gui/update/CountdownButton.h"
#include "res/DialogBuilder.h"
#include "res/ExitDialogTemplate.h"

namespace quellmark {
namespace {

constexpr ButtonShortcut kCompletionShortcuts[] = {
    {kIdcExitOk, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+D", "Done")},
};

}  // namespace

CExit::CExit(int secondsLeft, std::chrono::milliseconds tick, QWidget* parent)
    : QDialog(parent), m_secondsLeft(secondsLeft) {
  BuildDialog(*this, ExitDialogTemplate());
  message_ = FindControl<QLabel>(*this, kIdcExitMessage);
  okButton_ = CountdownButton::Replacing(FindControl<QPushButton>(*this, kIdcExitOk));
  spokenStatus_ = std::make_unique<SpokenStatus>();
  OnInitDialog(tick);
}

void CExit::OnInitDialog(std::chrono::milliseconds tick) {
  // The message always names the full countdown, whatever is left of it.
  message_->setText(tr("Success! The window will close in 30s"));
  // For screen readers: the message is read once, with the dialog as it opens (the dialog
  // has no description, which would be read a second time); the button keeps one name, and the
  // time left is its description, renewed only every kSpokenEvery seconds rather than at each
  // tick of the caption, and said then wherever the focus is.
  okButton_->setText(tr("Done"));
  GiveButtonShortcuts(*this, kCompletionShortcuts);
  ShowSecondsLeft();
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(&countdown_, &QTimer::timeout, this, &CExit::OnTimer);
  countdown_.start(tick);
}

CExit::~CExit() = default;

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
  // The last second says that the window goes, while it is still there to be asked what.
  if (m_secondsLeft == 1) spokenStatus_->Say(tr("Closing"));
  const bool first = okButton_->accessibleDescription().isEmpty();
  if (!first && (m_secondsLeft % kSpokenEvery != 0 || m_secondsLeft == 0)) return;
  okButton_->setAccessibleDescription(tr("Closes in %n seconds", nullptr, m_secondsLeft));
  // The message that opens the dialog says the first time left.
  if (!first) spokenStatus_->Say(okButton_->accessibleDescription());
}

}  // namespace quellmark
