// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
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

}  // namespace

void QtPrompts::ShowMessageThen(QWidget* owner, const QString& text,
                                std::function<void()> confirmed) {
  messages_.push_back({owner, text, std::move(confirmed)});
  if (!messageShown_) ShowNextMessage();
}

void QtPrompts::ShowNextMessage() {
  messageShown_ = !messages_.empty();
  if (!messageShown_) return;
  const PendingMessage message = messages_.front();
  messages_.pop_front();
  auto* box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                              message.text, QMessageBox::Ok, message.owner.data());
  QObject::connect(box, &QDialog::finished, [this, confirmed = message.confirmed] {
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
  QObject::connect(box, &QDialog::finished, [answered = std::move(answered)](int result) {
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

bool QtPrompts::OpenWithDesktop(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace quellmark
