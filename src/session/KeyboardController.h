// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stop_token>

#include "device/DeviceCommands.h"
#include "device/DeviceLink.h"
#include "device/ExchangeOutcome.h"
#include "layout/LayoutConfigImage.h"
#include "session/DeviceAccess.h"
#include "session/DeviceWorker.h"
#include "session/GuiThreadQueue.h"
#include "session/MainWindowTimings.h"
#include "session/ProgramFolders.h"
#include "session/SessionMachine.h"
#include "update/FirmwareVersionReadout.h"
#include "update/ImageTransfer.h"
#include "update/Processor.h"
#include "update/TransferOutcome.h"

namespace quellmark {

// What a transfer sends: a firmware image to one processor, or the layout configuration.
enum class TransferKind { kFirmware, kLayout };

// Everything the windows do with the keyboard, without a window: the link and its worker, the
// search while the keyboard is absent, following it coming and going, the keep-alive, the
// version readout, the transfers and the close command. The session is a state machine
// (SessionMachine) fed on the GUI thread; every worker job is one exchange, so searches, plug
// events and the keep-alive never wait behind a readout. What comes of the jobs is reported as
// signals on the thread that made the controller (the GUI thread). Jobs for a keyboard that has
// gone are dropped. Destroying it stops and joins every thread it started.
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
  const QString& keyboardNotice() const { return keyboardNotice_; }
  // Whether the keyboard is open, as last reported by connectionChanged.
  bool IsConnected() const { return connected_; }
  // True from the start of a transfer until transferEnded has been emitted.
  bool IsTransferRunning() const { return transferRunning_; }
  // True once Close() has been called: nothing new starts.
  bool IsClosing() const { return closing_; }
  // True when the close stopped a transfer short of its end.
  bool CutATransferShort() const { return transferCut_; }
  SessionState state() const { return session_.state; }
  const ProgramFolders& folders() const { return folders_; }
  const MainWindowTimings& timings() const { return timings_; }

  // Sends |file| to |processor|; returns at once. False, with nothing started, while another
  // transfer runs or the controller is closing.
  bool StartFirmwareUpdate(const std::filesystem::path& file, Processor processor);
  // Sends the USB name (none when all zero) and the layout image; returns at once, as above.
  bool StartLayoutUpload(const DeviceName& usbName, const LayoutConfigImage& image);

  // Starts a firmware version readout and returns its number, which keyboardReady and
  // versionsRead carry. A readout still under way is replaced. While the keyboard is away the
  // readout waits for it; when it comes back (or another comes), it starts afresh.
  std::uint64_t StartVersionReadout();
  // Ends the readout: nothing more is asked for it; never waits.
  void StopVersionReadout();

  // The link and the worker, for tests that look beneath the signals.
  DeviceLink& deviceLink() { return link_; }
  DeviceWorker& deviceWorker() { return worker_; }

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
  // The keyboard answered ready to the readout |readout| (again after it came back).
  void keyboardReady(quint64 readout);
  void versionsRead(quint64 readout, const quellmark::VersionReadout& result);
  // The close command has been answered, or not: the program may end.
  void closed();

 private:
  // Takes |event| through the session's state machine and does what it says; returns the
  // actions, for the callers that must know whether a transfer may run. GUI thread.
  unsigned Feed(SessionEvent event);
  void Do(unsigned actions);
  void StartSearch();
  void SearchPass(std::uint64_t search);
  void OnKeyboardOpened(std::uint64_t connection);
  // Posts |job| for the keyboard open now; it is dropped, or does nothing, once that keyboard
  // has gone.
  void PostKeyboardJob(std::function<void()> job);
  void QueryReadiness();
  void RequestVersions();
  void PostKeyboardNotice(const QString& notice);
  void OnDeviceArrived(const QString& path);
  // |connection| is the one that was open when the removal was seen.
  void OnDeviceRemoved(const QString& path, std::uint64_t connection);
  void OnLinkClosedByItself();
  // An exchange met another program's transfer (GUI thread).
  void OnKeyboardBusy();
  // What the window shows while |holder| transfers to the keyboard.
  static QString BusyNotice(const NodeHolder& holder);
  void SetConnected(bool connected);
  bool BeginTransfer(TransferKind kind);
  TransferProgress ThrottledProgress();
  void EndTransfer(TransferKind kind, const TransferOutcome& outcome);
  // Every counter reply, whatever it answers, sets the count (reader thread).
  void OnReport(const DeviceReport& report);

  const MainWindowTimings timings_;
  DeviceWatcher& watcher_;
  const ProgramFolders folders_;
  // What the worker, the link and the watcher hand to the GUI thread.
  GuiThreadQueue guiQueue_;
  // The count of the last counter reply; written on the worker, read on the GUI thread.
  std::atomic<std::int32_t> m_clickCount{0};
  DeviceLink link_;
  QTimer keepAliveTimer_;
  // The readout's next readiness query; single shot.
  QTimer pollTimer_;

  // GUI thread only.
  Session session_;
  QString keyboardNotice_;
  bool connected_ = false;
  bool closing_ = false;
  bool transferRunning_ = false;
  bool transferCut_ = false;
  // The next search waits one search period (after the link closed by itself).
  bool searchAfterPause_ = false;
  std::uint64_t readout_ = 0;
  // What the readout under way has found so far, and what it ended with.
  VersionReadout readoutResult_;
  // Ends the readout's exchange under way when the readout stops or is replaced.
  std::stop_source readoutStop_;

  // Worker only: the notice last handed to the GUI thread.
  QString postedNotice_;
  // Non-zero while searches may go on; cleared when closing starts.
  std::atomic<int> m_keepConnecting{0};
  // Numbers the searches; a pass of an older search ends at once.
  std::atomic<std::uint64_t> search_{0};
  // Numbers the keyboard's connections; jobs carry it as their tag.
  std::atomic<std::uint64_t> connection_{1};
  // Asked to stop when closing starts: a transfer, an identification or a readout under way
  // ends at its next step, so the close command does not wait behind them.
  std::stop_source shutdown_;

  // Declared last: it stops before anything its jobs use goes away.
  DeviceWorker worker_;
};

}  // namespace quellmark
