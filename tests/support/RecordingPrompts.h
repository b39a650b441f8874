// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "gui/Prompts.h"

namespace quellmark::testing {

// Records every prompt instead of showing it and answers from a script. GUI tests only.
class RecordingPrompts final : public Prompts {
 public:
  // Each prompt as "message: text", "question: caption: text", "file-open",
  // "file-save: suggested name" or "open: path".
  QStringList asked;
  // Answers to AskYesNo, oldest first; No once they run out.
  std::deque<bool> yesNoAnswers;
  // Answers to ChooseFileToOpen, oldest first; empty (cancelled) once they run out.
  std::deque<QString> chosenFiles;
  // Answers to ChooseFileToSave, oldest first; empty (cancelled) once they run out.
  std::deque<QString> savedFiles;
  // What OpenWithDesktop returns.
  bool openSucceeds = true;
  std::deque<std::function<void()>> heldMessages;
  // Runs inside ShowMessage, while the message would be on screen.
  std::function<void(const QString& text)> whileShowingMessage;

  // Keeps messages "on screen" until ConfirmMessage(); otherwise each is confirmed at once.
  bool holdMessages = false;

  void ShowMessageThen(QWidget*, const QString& text, std::function<void()> confirmed) override {
    asked << QStringLiteral("message: ") + text;
    if (whileShowingMessage) whileShowingMessage(text);
    if (holdMessages) {
      heldMessages.push_back(std::move(confirmed));
    } else if (confirmed) {
      confirmed();
    }
  }
  // Confirms the oldest message held; false when none is.
  bool ConfirmMessage() {
    if (heldMessages.empty()) return false;
    std::function<void()> confirmed = std::move(heldMessages.front());
    heldMessages.pop_front();
    if (confirmed) confirmed();
    return true;
  }
  // Answers at once, as a person quicker than any event would.
  void AskYesNo(QWidget*, const QString& caption, const QString& text,
                std::function<void(bool yes)> answered) override {
    asked << QStringLiteral("question: %1: %2").arg(caption, text);
    bool answer = false;
    if (!yesNoAnswers.empty()) {
      answer = yesNoAnswers.front();
      yesNoAnswers.pop_front();
    }
    answered(answer);
  }
  void ChooseFileToOpen(QWidget*, std::function<void(const QString& path)> chosen) override {
    asked << QStringLiteral("file-open");
    if (chosenFiles.empty()) return;
    const QString file = chosenFiles.front();
    chosenFiles.pop_front();
    chosen(file);
  }
  void ChooseFileToSave(QWidget*, const QString& suggestedName,
                        std::function<void(const QString& path)> chosen) override {
    asked << QStringLiteral("file-save: ") + suggestedName;
    if (savedFiles.empty()) return;
    const QString file = savedFiles.front();
    savedFiles.pop_front();
    chosen(file);
  }
  bool OpenWithDesktop(const QString& path) override {
    asked << QStringLiteral("open: ") + path;
    return openSucceeds;
  }
};

}  // namespace quellmark::testing
