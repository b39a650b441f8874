#pragma once

#include <QString>

class QWidget;

namespace quellmark {

// Everything the windows ask of the person in front of them: message boxes, the one question,
// the file-open dialog and the desktop's "open" of a file. The program uses QtPrompts; tests
// use a recording stand-in. Call only on the GUI thread.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // A message box with only an OK button and the application's title as caption, modal to
  // |owner|. Returns when it has been confirmed.
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;

  // A Yes/No question with the question icon and No as the default; true for Yes.
  virtual bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) = 0;

  // The file-open dialog with no filter; the chosen file's full path, or empty when cancelled.
  virtual QString ChooseFileToOpen(QWidget* owner) = 0;

  // Opens |path| with the desktop's default program; false when nothing could open it.
  virtual bool OpenWithDesktop(const QString& path) = 0;
};

// The real dialogs: QMessageBox, QFileDialog and QDesktopServices.
class QtPrompts final : public Prompts {
 public:
  void ShowMessage(QWidget* owner, const QString& text) override;
  bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) override;
  QString ChooseFileToOpen(QWidget* owner) override;
  bool OpenWithDesktop(const QString& path) override;
};

}  // namespace quellmark
