// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <deque>
#include <functional>

class QWidget;

namespace quellmark {

// Everything the windows ask of the person in front of them: message boxes, the one question,
// the file-open dialog and the desktop's "open" of a file. Each returns at once and never runs
// an event loop of its own: an answer comes to a callback on the GUI thread. The program uses
// QtPrompts; tests use a recording stand-in. Call only on the GUI thread.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // A message box with only an OK button and the application's title as caption, modal to the
  // application. Messages asked for while one is on screen follow it, one at a time.
  void ShowMessage(QWidget* owner, const QString& text) { ShowMessageThen(owner, text, {}); }
  // The same; |confirmed| (may be empty) runs once the box has been closed.
  virtual void ShowMessageThen(QWidget* owner, const QString& text,
                               std::function<void()> confirmed) = 0;

  // A Yes/No question with the question icon and No as the default; |answered| hears true for
  // Yes, false for No or a closed box.
  virtual void AskYesNo(QWidget* owner, const QString& caption, const QString& text,
                        std::function<void(bool yes)> answered) = 0;

  // The file-open dialog with no filter; |chosen| hears the chosen file's full path, and nothing
  // is heard when it is cancelled.
  virtual void ChooseFileToOpen(QWidget* owner,
                                std::function<void(const QString& path)> chosen) = 0;

  // The file-save dialog, starting at |suggestedName|, which also gives the suffix a name typed
  // without one gets; it asks before a file is replaced. |chosen| hears the chosen full path,
  // and nothing is heard when it is cancelled.
  virtual void ChooseFileToSave(QWidget* owner, const QString& suggestedName,
                                std::function<void(const QString& path)> chosen) = 0;

  // Opens |path| with the desktop's default program; false when nothing could open it.
  virtual bool OpenWithDesktop(const QString& path) = 0;
};

// The real dialogs: QMessageBox, QFileDialog and QDesktopServices.
class QtPrompts final : public Prompts {
 public:
  void ShowMessageThen(QWidget* owner, const QString& text,
                       std::function<void()> confirmed) override;
  void AskYesNo(QWidget* owner, const QString& caption, const QString& text,
                std::function<void(bool yes)> answered) override;
  void ChooseFileToOpen(QWidget* owner, std::function<void(const QString& path)> chosen) override;
  void ChooseFileToSave(QWidget* owner, const QString& suggestedName,
                        std::function<void(const QString& path)> chosen) override;
  bool OpenWithDesktop(const QString& path) override;

 private:
  struct PendingMessage {
    QPointer<QWidget> owner;
    QString text;
    std::function<void()> confirmed;
  };
  void ShowNextMessage();

  std::deque<PendingMessage> messages_;
  bool messageShown_ = false;
  // Where the focus was when the first of the boxes on screen opened.
  QPointer<QWidget> returnFocusTo_;
};

}  // namespace quellmark
