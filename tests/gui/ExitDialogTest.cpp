// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/update/CExit.h"
#include "gui/update/CountdownButton.h"
#include "res/DialogBuilder.h"
#include "res/ExitDialogTemplate.h"
#include "support/WaitUntil.h"

namespace quellmark {
namespace {

using testing::WaitUntil;

// What the button shows.
QString ButtonText(const CExit& dialog) {
  // The button must exist in the dialog, as the result of the lookup is used unchecked.
  return FindControl<CountdownButton>(dialog, kIdcExitOk)->caption();
}

TEST(ExitDialogTest, CountsDownOnItsButtonAndEndsAtZero) {
  // The period is an hour, so only the ticks the test gives happen.
  CExit dialog(CExit::kCountdownSeconds, std::chrono::hours(1));
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Exit");
  EXPECT_EQ(FindControl<QLabel>(dialog, kIdcExitMessage)->text(),
            "Success! The window will close in 30s");
  EXPECT_EQ(ButtonText(dialog), "Done(30s)");
  // Thirty ticks take the count from 30 to 0. Visibility is asserted before each one, so the
  // dialog must stay open up to the tick that reaches zero.
  for (int left = 29; left >= 0; --left) {
    ASSERT_TRUE(dialog.isVisible()) << left;
    // Called by name through the meta-object, which runs it at once in the same thread.
    QMetaObject::invokeMethod(&dialog, "OnTimer");
    EXPECT_EQ(ButtonText(dialog), QStringLiteral("Done(%1s)").arg(left));
  }
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Here the real timer drives the countdown, inside the event loop that exec() runs.
TEST(ExitDialogTest, EndsByItselfWithAShortPeriod) {
  CExit dialog(CExit::kCountdownSeconds, std::chrono::milliseconds(1));
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.secondsLeft(), 0);
  EXPECT_EQ(ButtonText(dialog), "Done(0s)");
}

TEST(ExitDialogTest, TheButtonEscAndTheCloseBoxEndItAtOnce) {
  const std::function<void(CExit&)> ways[] = {
      [](CExit& d) { QTest::mouseClick(FindControl<QPushButton>(d, kIdcExitOk), Qt::LeftButton); },
      [](CExit& d) { QTest::keyClick(&d, Qt::Key_Escape); },
      [](CExit& d) { d.close(); },
  };
  for (const auto& end : ways) {
    // Each way ends its dialog, so each needs a new one. With an hour between ticks, the untouched
    // count below shows that the action closed it, not the countdown.
    CExit dialog(CExit::kCountdownSeconds, std::chrono::hours(1));
    dialog.show();
    end(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.secondsLeft(), CExit::kCountdownSeconds);
  }
}

}  // namespace
}  // namespace quellmark
