// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

#include "gui/Prompts.h"

namespace quellmark {
namespace {

// Shown without a loop of its own, modal to the application, and gone when it closes.
void ShowModeless(QDialog& dialog) {
  dialog.setAttribute(Qt::WA_DeleteOnClose);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
}

// Where the focus was when a box opened, its window active again: closing the box would hand
// the focus to the box's owner, which may be another window than the one the user was in.
void ReturnFocus(const QPointer<QWidget>& back) {
  if (!back || !back->isEnabled() || !back->isVisible()) return;
  back->window()->activateWindow();
  back->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void QtPrompts::ShowMessageThen(QWidget* owner, const QString& text,
                                std::function<void()> confirmed) {
  messages_.push_back({owner, text, std::move(confirmed)});
  if (messageShown_) return;
  returnFocusTo_ = QApplication::focusWidget();
  ShowNextMessage();
}

void QtPrompts::ShowNextMessage() {
  messageShown_ = !messages_.empty();
  if (!messageShown_) return;
  const PendingMessage message = messages_.front();
  messages_.pop_front();
  auto* box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                              message.text, QMessageBox::Ok, message.owner.data());
  QObject::connect(box, &QDialog::finished, [this, confirmed = message.confirmed] {
    // After the last of a row of boxes, before what follows it may move the focus on.
    if (messages_.empty()) ReturnFocus(returnFocusTo_);
    if (confirmed) confirmed();
    ShowNextMessage();
  });
  ShowModeless(*box);
}

void QtPrompts::AskYesNo(QWidget* owner, const QString& caption, const QString& text,
                         std::function<void(bool yes)> answered) {
  auto* box = new QMessageBox(QMessageBox::Question, caption, text,
                              QMessageBox::Yes | QMessageBox::No, owner);
  box->setDefaultButton(QMessageBox::No);
  QObject::connect(box, &QDialog::finished,
                   [answered = std::move(answered),
                    back = QPointer<QWidget>(QApplication::focusWidget())](int result) {
                     ReturnFocus(back);
                     answered(result == QMessageBox::Yes);
                   });
  ShowModeless(*box);
}

void QtPrompts::ChooseFileToOpen(QWidget* owner, std::function<void(const QString& path)> chosen) {
  auto* dialog = new QFileDialog(owner);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::ReadOnly);
  QObject::connect(dialog, &QFileDialog::fileSelected, std::move(chosen));
  ShowModeless(*dialog);
}

void QtPrompts::ChooseFileToSave(QWidget* owner, const QString& suggestedName,
                                 std::function<void(const QString& path)> chosen) {
  auto* dialog = new QFileDialog(owner);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(QFileInfo(suggestedName).suffix());
  dialog->selectFile(suggestedName);
  QObject::connect(dialog, &QFileDialog::fileSelected, std::move(chosen));
  ShowModeless(*dialog);
}

bool QtPrompts::OpenWithDesktop(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace quellmark
