#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "app/GuiThreadQueue.h"
#include "app/update/UpdateWindowTimings.h"
#include "update/KeyboardVersionTexts.h"
#include "update/TransferOutcome.h"
#include "update/VersionRecord.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quellmark {

class CQuellmarkDlg;
class DeviceLink;
class Prompts;
class ReplySink;

// The update dialog (dialog 135): the keyboard's firmware versions, the chosen segment file,
// the two Update buttons and the layout's Config. The main window owns one for its whole life,
// so the chosen file and the version texts survive from one opening to the next. Each opening
// reads the versions on a thread of its own; closing stops that readout at once and never
// waits for it.
class CFirmware : public QDialog {
  Q_OBJECT

 public:
  explicit CFirmware(Prompts& prompts, UpdateWindowTimings timings = {}, QWidget* parent = nullptr);
  // Stops the readout and waits for it.
  ~CFirmware() override;

  // Set by the main window before each opening: all keyboard traffic runs through it.
  CQuellmarkDlg* m_mainDialog = nullptr;

  // Opens the dialog, modal to the application, and starts a readout; returns at once.
  void Open();  // NOLINT(bugprone-virtual-near-miss): not an override, open() shows no readout
  // Stops the readout and waits until it has ended (the main window, before its link goes).
  void StopVersionReadout();

  QString filePath() const;
  KeyboardVersionTexts versionTexts() const;

  // From the main window, on the GUI thread, around a transfer.
  void OnTransferStarted(bool showsProgress);
  void ShowProgress(std::uint64_t sent, std::uint64_t total);
  void OnTransferEnded(const TransferOutcome& outcome, bool showsProgress);

 public slots:
  void OnFileClicked();
  void OnUpdateClicked();
  void OnAutoUpdateClicked();
  void OnConfigClicked();

 protected:
  // Every way of closing ends here: the readout is told to stop and the dialog forgets it.
  void done(int result) override;

 private:
  void OnInitDialog();
  void VersionReadThread(std::stop_token stop, std::uint64_t opening, DeviceLink& link,
                         ReplySink& sink);
  void OnReady(std::uint64_t opening);
  void OnVersionsRead(std::uint64_t opening, const QString& text);
  bool IsCurrent(std::uint64_t opening) const;
  void UpdateButtons();
  void SetText(const QString& text);

  Prompts& m_prompts;
  const UpdateWindowTimings m_timings;
  GuiThreadQueue m_guiQueue;

  QLabel* m_text = nullptr;
  QPushButton* m_fileButton = nullptr;
  QPushButton* m_updateButton = nullptr;
  QPushButton* m_autoUpdateButton = nullptr;
  QPushButton* m_configButton = nullptr;
  QProgressBar* m_progressBar = nullptr;
  QLabel* m_transferStatus = nullptr;

  // The chosen file and the four version texts: the readout writes the texts while Auto Update
  // may read them, so a reader sees all old or all new.
  mutable std::mutex m_textsMutex;
  QString m_filePath;
  std::string m_bluetoothNumber;
  std::string m_bluetoothModel;
  std::string m_mainboardNumber;
  std::string m_mainboardModel;

  // GUI thread only.
  std::uint64_t m_opening = 0;  // numbers the openings; a late post of an older one is dropped
  bool m_ready = false;         // the keyboard reported ready in this opening
  bool m_transferRunning = false;

  // Declared last: it ends before anything it posts to goes away.
  std::jthread m_versionThread;
};

}  // namespace quellmark
