// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>

#include "layout/KeyRecords.h"
#include "layout/LayoutDocument.h"
#include "layout/LegendText.h"
#include "support/LayoutEditorFixture.h"
#include "support/Utf8Text.h"

namespace quellmark {
namespace {

using testing::Utf8;

// Checks how key legends become text: a short form that loses one line break, a printed form that
// halves doubled ampersands, and bracketed assignment entries built from a layout's legends. The
// first three tests call the functions directly; the last needs the fixture's document, because
// entries follow the refreshed key records.
TEST(LegendTextTest, ShortFormDropsTheFirstLineBreakUnlessItLeads) {
  const std::pair<std::u16string_view, std::string> cases[] = {
      {u"!\n1", "!1"},     {u"\n²", "\n²"}, {u"Impr\nécran\nSyst", "Imprécran\nSyst"},
      {u"E\n  €", "E  €"}, {u"Esc", "Esc"}, {u"", ""},
      {u"&&\n7", "&&7"},
  };
  for (const auto& [legend, expected] : cases) {
    EXPECT_EQ(Utf8(ShortFormOfLegend(legend)), expected);
  }
}

TEST(LegendTextTest, ThePrintedLegendHasOneAmpersandForTheButtonsTwo) {
  const std::pair<std::u16string_view, std::string> cases[] = {
      {u"&&\n7", "&\n7"}, {u"&&&&", "&&"}, {u"a&&", "a&"}, {u"&", "&"}, {u"Esc", "Esc"}, {u"", ""},
  };
  for (const auto& [legend, expected] : cases) {
    EXPECT_EQ(Utf8(PrintedLegend(legend)), expected);
  }
}

TEST(LegendTextTest, EntriesUseTheLegendOfTheLayout) {
  EXPECT_EQ(Utf8(FormatAssignmentEntry(12, 14)), "[!1],");
  EXPECT_EQ(Utf8(FormatAssignmentEntry(2, 13)), "[\n²],");
  // A key with no legend still yields the brackets and the comma.
  EXPECT_EQ(Utf8(FormatAssignmentEntry(12, 70)), "[],");
  EXPECT_EQ(Utf8(FormatAssignmentEntry(5, 22)), "[)9\u200E],");
}

class SelectedLayoutTest : public testing::LayoutEditorTest {};

TEST_F(SelectedLayoutTest, EntriesFollowTheRefreshedLayout) {
  document_.selectedLayout = LayoutNamed(u"France");
  BuildLayoutConfigImage(document_);
  EXPECT_EQ(Utf8(FormatAssignmentEntry(document_.selectedLayout, 40)),
            "[~ | \\#],");  // UK_Quellmark, the default
  // Changing selectedLayout and building the image leave the entry on UK_Quellmark's legend;
  // France's legends show up after this refresh.
  RefreshKeyRecords(document_, LayoutNamed(u"France"));
  EXPECT_EQ(Utf8(FormatAssignmentEntry(document_.selectedLayout, 0)), "[Échap],");
}

}  // namespace
}  // namespace quellmark
