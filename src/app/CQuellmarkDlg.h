#pragma once

#include <QDialog>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stop_token>

#include "app/DeviceAccess.h"
#include "app/DeviceWorker.h"
#include "app/GuiThreadQueue.h"
#include "app/MainWindowTimings.h"
#include "app/ProgramFolders.h"
#include "device/DeviceLink.h"
#include "device/ExchangeOutcome.h"
#include "update/Processor.h"
#include "update/TransferOutcome.h"

class QLabel;
class QSlider;

namespace quellmark {

class CFirmware;
class OwnerDrawButton;
class Prompts;

// The main window (dialog 102): the click gauge, the limit slider with its labels, and the
// Reset, Advance and Exit buttons. It owns the link to the keyboard and one device worker on
// which every exchange runs, searches for the keyboard while it is absent, follows it coming
// and going (also when the link closes by itself), and identifies itself to it every 50 seconds.
// A keyboard that is found but cannot be opened is named in the gauge, and the search goes on
// until it opens. Every way of closing the window
// first sends the keyboard the close command. Destroying the window stops and joins every
// thread it started.
class CQuellmarkDlg : public QDialog {
  Q_OBJECT

 public:
  // |prompts| asks the user; |folders| says where files are looked for and written.
  CQuellmarkDlg(DeviceAccess access, Prompts& prompts, ProgramFolders folders,
                MainWindowTimings timings = {}, QWidget* parent = nullptr);
  ~CQuellmarkDlg() override;

  // Clicks allowed before the keyboard locks, as the slider sets it (display only).
  float clickLimit() const { return m_clickLimit; }
  // The last count the keyboard reported.
  float clickCount() const { return m_clickCount.load(); }
  // What the gauge shows in place of the count while the keyboard is found but cannot be
  // opened; empty otherwise.
  const QString& keyboardNotice() const { return m_keyboardNotice; }

  // For the dialogs this window opens: the link, and the worker on which their exchanges run.
  DeviceLink& deviceLink() { return m_link; }
  DeviceWorker& deviceWorker() { return m_worker; }
  const ProgramFolders& folders() const { return m_folders; }
  Prompts& prompts() { return m_prompts; }
  // The one update dialog, created with this window.
  CFirmware& firmwareDialog() { return *m_pFirmwareDlg; }

  // Sends |file| to |processor| on the worker (FirmwareUpdateThread) and returns at once;
  // false, with nothing started, while another transfer runs.
  bool StartFirmwareUpdate(const std::filesystem::path& file, Processor processor);
  // True from the start of a firmware transfer or layout upload until its end is handled.
  bool IsTransferRunning() const { return m_transferRunning; }
  // Sends the USB name and the layout image (layout_config.bin) to the keyboard. Runs on the
  // worker while this call waits with the windows responsive; returns after the upload has
  // ended and its outcome has been shown. On success the completion dialog runs first and the
  // update dialog and this window are then asked to close.
  void UploadLayoutConfiguration();
  // The completion dialog, then close requests to the update dialog and this window. The
  // first runs it here (GUI thread); the second may be called from any thread.
  void ShowCompletionAndClose();
  void PostCompletionAndClose();

 public slots:
  void OnResetClicked();
  void OnAdvanceClicked();
  void OnExitClicked();
  void OnLimitChanged(int position);
  // Reads the counter again, so the gauge follows a keyboard that is being typed on. The demo
  // mode calls it as its virtual keyboard counts; nothing is sent while the keyboard is closed.
  void RefreshClickCount();
  // The keep-alive: identifies the program unless a transfer holds the keyboard.
  void OnTimer();
  // Esc, the close box and a posted close all end here.
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnInitDialog();
  void OnDrawItem(OwnerDrawButton& control, QPainter& painter);
  void StartConnectWorker(std::chrono::milliseconds delay = std::chrono::milliseconds::zero());
  void ConnectWorker(std::uint64_t search);
  void PostKeyboardNotice(const QString& notice);
  void OnDeviceArrived(const QString& path);
  void OnDeviceRemoved(const QString& path);
  void OnLinkClosedByItself();
  void SetDeviceButtonsEnabled(bool enabled);
  void BeginClose();
  void FinishClose();
  void FirmwareUpdateThread(const std::filesystem::path& file, Processor processor,
                            std::stop_token stop);
  void OnFirmwareTransferEnded(const TransferOutcome& outcome);
  // Shows the count that a counter reply to |result|'s exchange carried, if one did.
  void ShowCount(const ExchangeResult& result);

  const MainWindowTimings m_timings;
  DeviceWatcher& m_watcher;
  Prompts& m_prompts;
  const ProgramFolders m_folders;
  // What the worker, the link and the watcher hand to the GUI thread.
  GuiThreadQueue m_guiQueue;
  // The count of the last counter reply; written on the worker, read on the GUI thread.
  std::atomic<float> m_clickCount{0};
  DeviceLink m_link;

  OwnerDrawButton* m_gauge = nullptr;
  OwnerDrawButton* m_resetButton = nullptr;
  OwnerDrawButton* m_advanceButton = nullptr;
  OwnerDrawButton* m_exitButton = nullptr;
  QSlider* m_limitSlider = nullptr;
  QLabel* m_limitValue = nullptr;
  QLabel* m_limitCaption = nullptr;
  QTimer m_keepAliveTimer;

  float m_clickLimit = 0;
  QString m_keyboardNotice;
  // The notice the worker last handed to the GUI thread; only the worker touches it.
  QString m_postedNotice;
  // Non-zero while searches may go on; cleared when the window starts closing.
  std::atomic<int> m_keepConnecting{0};
  // Numbers the searches; a pass of an older search ends at once.
  std::atomic<std::uint64_t> m_search{0};
  bool m_closing = false;
  bool m_painted = false;
  bool m_transferRunning = false;
  // Asked to stop when the window goes, so that a transfer under way ends at once.
  std::stop_source m_transferStop;

  std::unique_ptr<CFirmware> m_pFirmwareDlg;

  // Declared last: it stops before anything its jobs use goes away.
  DeviceWorker m_worker;
};

}  // namespace quellmark
