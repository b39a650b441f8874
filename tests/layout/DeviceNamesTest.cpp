// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "layout/AnsiCodePage.h"
#include "layout/DeviceNames.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutDocument.h"
#include "layout/UsbName.h"
#include "support/LayoutEditorFixture.h"
#include "support/Utf8Text.h"

namespace quellmark {
namespace {

using testing::Utf8;

using Bytes = std::vector<std::uint8_t>;

// Gives UTF-16 units, the form the encoder takes and counts in. A character outside the basic
// plane becomes two units, a surrogate pair.
std::u16string U16(const char* utf8) {
  return QString::fromUtf8(utf8).toStdU16String();
}
TEST(AnsiCodePageTest, LocaleNamesGiveTheirWindowsCodePage) {
  // The language alone does not decide: the script modifier moves sr_RS from 1251 to 1250, and the
  // territory separates zh_CN from zh_TW. An encoding suffix such as UTF-8 does not change the
  // result, and names without a known language, such as C or xx_YY, give 1252.
  const std::pair<const char*, int> cases[] = {
      {"cs_CZ.UTF-8", 1250},
      {"he_IL.UTF-8", 1255},
      {"de_DE.UTF-8", 1252},
      {"en_GB", 1252},
      {"ru_RU.UTF-8", 1251},
      {"sr_RS", 1251},
      {"sr_RS@latin", 1250},
      {"el_GR", 1253},
      {"tr_TR", 1254},
      {"lt_LT", 1257},
      {"vi_VN", 1258},
      {"th_TH", 874},
      {"ja_JP.UTF-8", 932},
      {"zh_CN.UTF-8", 936},
      {"zh_TW.UTF-8", 950},
      {"ko_KR", 949},
      {"C.UTF-8", 1252},
      {"POSIX", 1252},
      {"", 1252},
      {"xx_YY", 1252},
  };
  for (const auto& [locale, codePage] : cases)
    EXPECT_EQ(AnsiCodePageOfLocale(locale), codePage) << locale;
}

TEST(AnsiCodePageTest, EncodesWholeCharactersAndSubstitutesMissingOnes) {
  struct Case {
    const char* text;
    int codePage;
    std::size_t maxBytes;
    Bytes bytes;
    // Counts UTF-16 units consumed, not bytes written: "a😀b" uses four units for three bytes,
    // while two Japanese characters use two units for four bytes.
    std::size_t units;
    bool substituted;
  };
  const Case cases[] = {
      {"Müller €", 1252, 16, {'M', 0xFC, 'l', 'l', 'e', 'r', ' ', 0x80}, 8, false},
      {"Čech", 1250, 16, {0xC8, 'e', 'c', 'h'}, 4, false},
      {"Čech", 1252, 16, {'?', 'e', 'c', 'h'}, 4, true},
      {"שלום", 1255, 16, {0xF9, 0xEC, 0xE5, 0xED}, 4, false},
      {"a😀b", 1252, 16, {'a', '?', 'b'}, 4, true},  // one surrogate pair, one '?'
      // Shift-JIS takes two bytes a character: only whole characters within the limit.
      {"日本語", 932, 5, {0x93, 0xFA, 0x96, 0x7B}, 2, false},
  };
  for (const Case& c : cases) {
    const AnsiText result = EncodeAnsi(U16(c.text), c.codePage, c.maxBytes);
    EXPECT_EQ(result.bytes, c.bytes) << c.text;
    EXPECT_EQ(result.unitsEncoded, c.units) << c.text;
    EXPECT_EQ(result.substituted, c.substituted) << c.text;
  }
  // Built from a number because UTF-8 text cannot carry half a surrogate pair. The unpaired unit
  // still gives one '?'.
  const std::u16string lone = {u'x', char16_t{0xD83D}};
  EXPECT_EQ(EncodeAnsi(lone, 1252, 16).bytes, (Bytes{'x', '?'}));
}

TEST(AnsiCodePageTest, DecodesAndMarksBytesThatStartNoCharacter) {
  EXPECT_EQ(Utf8(DecodeAnsi(Bytes{'M', 0xFC, 0x80}, 1252)), "Mü€");
  EXPECT_EQ(Utf8(DecodeAnsi(Bytes{0xC8, 'e'}, 1250)), "Če");
  EXPECT_EQ(Utf8(DecodeAnsi(Bytes{0x93, 0xFA, 0x96}, 932)), "日\uFFFD");  // cut inside a character
  // 0x81 has no character in 1252; decoding marks it and goes on with the next byte, so the b is
  // kept.
  EXPECT_EQ(Utf8(DecodeAnsi(Bytes{'a', 0x81, 'b'}, 1252)), "a\uFFFDb");
}

// The user's code page comes from the environment; these tests fix it to a Western locale.
class DeviceNamesTest : public testing::LayoutEditorTest {
 protected:
  void SetUp() override {
    LayoutEditorTest::SetUp();
    // The value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned.
    if (const char* value = std::getenv("LC_ALL")) savedLcAll_ = value;
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    // Built only after the locale is set, so that any text encoded on the way uses the same code
    // page as the tests.
    BuildLayoutConfigImage(document_);
  }
  void TearDown() override {
    // An empty optional means the variable was not set at all; it is then removed again, not left
    // as an empty string, so later tests in the process see the original environment.
    if (savedLcAll_)
      setenv("LC_ALL", savedLcAll_->c_str(), 1);
    else
      unsetenv("LC_ALL");
    LayoutEditorTest::TearDown();
  }

 private:
  std::optional<std::string> savedLcAll_;
};

TEST_F(DeviceNamesTest, SixteenCharacterBluetoothNameFillsTheField) {
  const EncodedDeviceName name = SetBluetoothName(document_.image, u"Quellmark-KB-001");
  EXPECT_FALSE(name.cut);
  // Byte 16 holds the length and bytes 17 to 32 the name. A full name has no terminator inside the
  // field, so reading it back depends on the length.
  EXPECT_EQ(document_.image[16], 16);
  const Bytes field = ImageBytes(17, 16);
  EXPECT_EQ(std::string(field.begin(), field.end()), "Quellmark-KB-001");
  EXPECT_EQ(document_.image[33], 0);
  EXPECT_EQ(Utf8(GetBluetoothName(document_.image)), "Quellmark-KB-001");
}

TEST_F(DeviceNamesTest, LongerBluetoothNameKeepsItsFirstSixteen) {
  const EncodedDeviceName name = SetBluetoothName(document_.image, u"Quellmark Keyboard 2");
  EXPECT_TRUE(name.cut);
  EXPECT_EQ(document_.image[16], 16);
  EXPECT_EQ(Utf8(GetBluetoothName(document_.image)), "Quellmark Keyboa");
  // The byte after the field must stay untouched: the four characters that do not fit may not
  // spill over.
  EXPECT_EQ(document_.image[33], 0);
}

TEST_F(DeviceNamesTest, ShorterNameReplacesALongerOneCompletely) {
  SetBluetoothName(document_.image, u"Quellmark-KB-001");
  SetBluetoothName(document_.image, u"Süd");
  EXPECT_EQ(document_.image[16], 3);
  // The 13 bytes behind the new name are zeroed, so nothing of the former 16 remains in the image
  // even though the length already hides it.
  EXPECT_EQ(ImageBytes(17, 16), (Bytes{'S', 0xFC, 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Utf8(GetBluetoothName(document_.image)), "Süd");
}

TEST_F(DeviceNamesTest, UsbNameEmptyLeavesAllZero) {
  UsbName usbName;
  // The filler makes any byte that SetUsbName fails to write show up in the comparison.
  usbName.fill(0x55);
  SetUsbName(usbName, u"");
  EXPECT_EQ(usbName, UsbName{});
  SetUsbName(usbName, u"Desk ★");
  // Bytes not listed in the braces are zero, so this also checks the rest of the field behind the
  // substituted star.
  EXPECT_EQ(usbName, (UsbName{'D', 'e', 's', 'k', ' ', '?'}));
}

TEST(DeviceNameEncodingTest, LengthCountsTheUnitsThatFit) {
  // Ten Japanese characters need 20 bytes: eight fit, and the length says eight.
  const EncodedDeviceName name = EncodeDeviceName(U16("日本語日本語日本語日"), 932);
  // All 16 bytes are in use, yet the length is 8, since it counts characters of two bytes each
  // here.
  EXPECT_EQ(name.length, 8);
  EXPECT_TRUE(name.cut);
  // The last two bytes are the whole eighth character, the same pair that encodes 本 in the code
  // page test, so the cut falls between characters.
  EXPECT_EQ(name.bytes[14], 0x96);
  EXPECT_EQ(name.bytes[15], 0x7B);
}

}  // namespace
}  // namespace quellmark
