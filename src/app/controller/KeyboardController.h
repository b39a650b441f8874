#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stop_token>

#include "app/DeviceAccess.h"
#include "app/MainWindowTimings.h"
#include "app/ProgramFolders.h"
#include "app/controller/DeviceWorker.h"
#include "app/controller/GuiThreadQueue.h"
#include "device/DeviceCommands.h"
#include "device/DeviceLink.h"
#include "device/ExchangeOutcome.h"
#include "layout/LayoutConfigImage.h"
#include "update/FirmwareVersionReadout.h"
#include "update/ImageTransfer.h"
#include "update/Processor.h"
#include "update/TransferOutcome.h"

namespace quellmark {

// What a transfer sends: a firmware image to one processor, or the layout configuration.
enum class TransferKind { kFirmware, kLayout };

// Everything the windows do with the keyboard, without a window: the link and its worker, the
// search while the keyboard is absent, following it coming and going, the keep-alive, the
// version readout, the transfers and the close command. Every exchange runs on the one worker;
// what comes of it is reported as signals on the thread that made the controller (the GUI
// thread). Destroying it stops and joins every thread it started.
class KeyboardController final : public QObject {
  Q_OBJECT

 public:
  KeyboardController(DeviceAccess access, ProgramFolders folders, MainWindowTimings timings = {},
                     QObject* parent = nullptr);
  ~KeyboardController() override;
  KeyboardController(const KeyboardController&) = delete;
  KeyboardController& operator=(const KeyboardController&) = delete;

  // Starts watching for the keyboard, the keep-alive and the first search.
  void Start();

  // The last count the keyboard reported.
  std::int32_t clickCount() const { return m_clickCount.load(); }
  // Why a keyboard that was found cannot be used; empty otherwise.
  const QString& keyboardNotice() const { return m_keyboardNotice; }
  // Whether the keyboard is open, as last reported by connectionChanged.
  bool IsConnected() const { return m_connected; }
  // True from the start of a transfer until transferEnded has been emitted.
  bool IsTransferRunning() const { return m_transferRunning; }
  // True once Close() has been called: nothing new starts.
  bool IsClosing() const { return m_closing; }
  const ProgramFolders& folders() const { return m_folders; }
  const MainWindowTimings& timings() const { return m_timings; }

  // Sends |file| to |processor|; returns at once. False, with nothing started, while another
  // transfer runs or the controller is closing.
  bool StartFirmwareUpdate(const std::filesystem::path& file, Processor processor);
  // Sends the USB name (none when all zero) and the layout image; returns at once, as above.
  bool StartLayoutUpload(const DeviceName& usbName, const LayoutConfigImage& image);

  // Starts a firmware version readout and returns its number, which keyboardReady and
  // versionsRead carry. A readout still under way is stopped first.
  std::uint64_t StartVersionReadout();
  // Ends the readout under way at its next step; never waits for it.
  void StopVersionReadout();

  // The link and the worker, for tests that look beneath the signals.
  DeviceLink& deviceLink() { return m_link; }
  DeviceWorker& deviceWorker() { return m_worker; }

 public slots:
  // Reads the counter again (the demo mode calls it as its virtual keyboard counts); nothing is
  // sent while the keyboard is closed.
  void RefreshClickCount();
  // Resets the counter, then reads it.
  void ResetClickCount();
  // Identifies the program, unless a transfer holds the keyboard.
  void KeepAlive();
  // Stops what runs, sends the close command and then emits closed(). Once only.
  void Close();

 signals:
  void clickCountChanged();
  void keyboardNoticeChanged();
  void connectionChanged(bool connected);
  void transferStarted(quellmark::TransferKind kind);
  void transferProgress(std::uint64_t sent, std::uint64_t total);
  void transferEnded(quellmark::TransferKind kind, const quellmark::TransferOutcome& outcome);
  void keyboardReady(quint64 readout);
  void versionsRead(quint64 readout, const quellmark::VersionReadout& result);
  // The close command has been answered, or not: the program may end.
  void closed();

 private:
  void StartSearch(std::chrono::milliseconds delay = std::chrono::milliseconds::zero());
  void SearchPass(std::uint64_t search);
  void PostKeyboardNotice(const QString& notice);
  void OnDeviceArrived(const QString& path);
  void OnDeviceRemoved(const QString& path);
  void OnLinkClosedByItself();
  void SetConnected(bool connected);
  bool BeginTransfer(TransferKind kind);
  TransferProgress ThrottledProgress();
  void EndTransfer(TransferKind kind, const TransferOutcome& outcome);
  // Keeps the count that a counter reply to |result|'s exchange carried, if one did (worker).
  void KeepCount(const ExchangeResult& result);

  const MainWindowTimings m_timings;
  DeviceWatcher& m_watcher;
  const ProgramFolders m_folders;
  // What the worker, the link and the watcher hand to the GUI thread.
  GuiThreadQueue m_guiQueue;
  // The count of the last counter reply; written on the worker, read on the GUI thread.
  std::atomic<std::int32_t> m_clickCount{0};
  DeviceLink m_link;
  QTimer m_keepAliveTimer;

  // GUI thread only.
  QString m_keyboardNotice;
  bool m_connected = false;
  bool m_closing = false;
  bool m_transferRunning = false;
  std::uint64_t m_readout = 0;
  std::stop_source m_readoutStop;

  // Worker only: the notice last handed to the GUI thread.
  QString m_postedNotice;
  // Non-zero while searches may go on; cleared when closing starts.
  std::atomic<int> m_keepConnecting{0};
  // Numbers the searches; a pass of an older search ends at once.
  std::atomic<std::uint64_t> m_search{0};
  // Asked to stop when closing starts: a transfer, an identification or a readout under way
  // ends at its next step, so the close command does not wait behind them.
  std::stop_source m_shutdown;

  // Declared last: it stops before anything its jobs use goes away.
  DeviceWorker m_worker;
};

}  // namespace quellmark
