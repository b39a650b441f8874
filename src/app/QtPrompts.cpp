/*
 * Puts the program's questions and messages on screen through Qt's own dialogs. The message boxes
 * run their own event loop, so timers and queued events are still handled while a caller waits for
 * the answer.
 */
#include "app/Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace quellmark {

void QtPrompts::ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, owner);
  box.exec();
}

bool QtPrompts::AskYesNo(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QString QtPrompts::ChooseFileToOpen(QWidget* owner) {
  return QFileDialog::getOpenFileName(owner, QString(), QString(), QString(), nullptr,
                                      QFileDialog::ReadOnly);
}

bool QtPrompts::OpenWithDesktop(const QString& path) {
  // A relative path is resolved against the current directory first, because a file URL needs a
  // full path.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace quellmark
