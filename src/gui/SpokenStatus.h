// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace quellmark {

// A line that a screen reader says wherever the focus is, and that is never drawn: a status bar
// holding one notification, told as shown anew with each message. Orca speaks a notification as
// it shows (a changed description or name it speaks only for the focused control, and Qt's
// events for those carry no text); inside a status bar, without its role's name. The bar is a
// window of its own that never shows: in a dialog, Orca would say the dialog's name and labels
// before each message. A window keeps one for its life.
class SpokenStatus : public QWidget {
  Q_OBJECT

 public:
  SpokenStatus();

  // Tells assistive technology |message| now, once.
  void Say(const QString& message);
  // The last message said; empty before the first.
  const QString& message() const { return message_; }
  // The notification that carries the messages.
  QWidget& notification() const { return *notification_; }

 private:
  QString message_;
  QWidget* notification_ = nullptr;
};

}  // namespace quellmark
