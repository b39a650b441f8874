// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace quellmark {

// Turns SIGINT and SIGTERM (Ctrl+C in a terminal, the session ending) into a signal on the GUI
// thread, so that the program closes its window as the close box does instead of dying with
// the keyboard still open. One at a time; the previous handlers come back when it is destroyed.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

  // The signal that asked for the end last (SIGINT or SIGTERM); 0 before any did.
  int lastSignal() const { return lastSignal_; }

 signals:
  void terminationRequested();

 private:
  void OnReadable();

  int fds_[2] = {-1, -1};  // the handler writes a byte into [1]; the notifier watches [0]
  std::unique_ptr<QSocketNotifier> notifier_;
  int lastSignal_ = 0;
};

}  // namespace quellmark
