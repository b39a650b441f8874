// SPDX-License-Identifier: GPL-3.0-or-later
// The whole road of a layout: Advance, Config, edits in the layout dialog, OK, and the upload to
// the virtual keyboard, whose record must equal what quellmarkctl builds for the same edits.

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "UpdateWindowFixture.h"
#include "device/CommandCodes.h"
#include "gui/layout/CLayout.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "res/LayoutDialogTemplate.h"
#include "support/QuellmarkctlBuild.h"

namespace quellmark {
namespace {

using testing::CompletionWatcher;
using testing::UpdateWindowFixture;
using testing::WaitUntil;

using Bytes = std::vector<std::uint8_t>;

constexpr KeySlot kA = 42;
constexpr KeySlot kLeftShift = 54;
constexpr KeySlot kB = 60;

// What quellmarkctl writes for "layout build" with |arguments|.
Bytes BuiltByCtl(const QStringList& arguments) {
  const QByteArray bytes = testing::BuildWithQuellmarkctl(QStringLiteral(QUELLMARK_CTL), arguments);
  return Bytes(bytes.begin(), bytes.end());
}

class LayoutRoundTripTest : public UpdateWindowFixture {};

TEST_F(LayoutRoundTripTest, EditsMadeInTheDialogArriveAsQuellmarkctlBuildsThem) {
  OpenConnected(0);
  OpenUpdateDialogAndReadVersions();

  // The layout dialog opens modally from Config; work it from the event loop.
  bool edited = false;
  LayoutConfigImage packed{};
  QTimer::singleShot(0, [&] {
    CLayout* layout = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<CLayout*>(widget); dialog && dialog->isVisible())
        layout = dialog;
    ASSERT_NE(layout, nullptr);
    auto click = [&](int id) { FindControl<QAbstractButton>(*layout, id)->click(); };
    click(kIdcLockFn);
    click(LayoutCatalogue::CustomControlId(kA));
    click(LayoutCatalogue::ModelControlId(kLeftShift));
    click(LayoutCatalogue::ModelControlId(kB));
    click(LayoutCatalogue::ModelControlId(kLeftShift));
    edited = true;
    click(kIdcLayoutOk);
    packed = layout->Editor().Image();
  });
  CompletionWatcher completion(/*pressButton=*/true);
  FirmwareControl<QAbstractButton>(kIdcConfig)->click();

  ASSERT_TRUE(WaitUntil([&] { return edited && completion.timesShown == 1; }));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, CodeOf(Command::kLayoutConfig));
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_EQ(images[0].bytes, Bytes(packed.begin(), packed.end()));
  EXPECT_EQ(images[0].bytes,
            BuiltByCtl({QStringLiteral("--layout"), QStringLiteral("UK_Quellmark"),
                        QStringLiteral("--remap"), QStringLiteral("46=58,64,marker")}));
  ASSERT_TRUE(WaitUntil([&] { return WindowsClosed(); }));
}

}  // namespace
}  // namespace quellmark
