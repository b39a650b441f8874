// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TranslatableText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <map>
#include <utility>

namespace quellmark {
namespace {

// Translates a few texts of context "Test", the way a loaded .qm file would: in another order of
// the numbers, and with a form per count for a plural text.
class FakeTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char*, int n) const override {
    asked.emplace_back(context, source);
    if (QString::fromUtf8(context) != QStringLiteral("Test")) return {};
    const QString text = QString::fromUtf8(source);
    if (text == QStringLiteral("%1 of %2 bytes")) return QStringLiteral("von %2: %1 Bytes");
    if (text == QStringLiteral("stopped after %1")) return QStringLiteral("angehalten nach %1");
    if (text == QStringLiteral("%n key(s) under %1"))
      return n == 1 ? QStringLiteral("%n Taste unter %1") : QStringLiteral("%n Tasten unter %1");
    return {};
  }
  bool isEmpty() const override { return false; }

  mutable std::vector<std::pair<std::string, std::string>> asked;
};

TEST(TranslatableText, EnglishPutsEachArgumentInItsPlaceOnce) {
  struct Case {
    TranslatableText text;
    std::string english;
  };
  const Case cases[] = {
      {TranslatableText("Test", "%1 of %2 bytes").Arg(512).Arg(4096), "512 of 4096 bytes"},
      // An argument's own "%1" and "%n" are its text, not placeholders.
      {TranslatableText("Test", "file %1 (%2)").Arg("100%1.bin").Arg("%n"), "file 100%1.bin (%n)"},
      // A percent sign without a number, and a number without an argument, stay as written.
      {TranslatableText("Test", "100% of %1, %3").Arg(std::uint64_t{7}), "100% of 7, %3"},
      {TranslatableText("Test", "%n key(s) under %1", 3).Arg("USA"), "3 key(s) under USA"},
      {TranslatableText("Test", "stopped after %1")
           .Arg(TranslatableText("Test", "%1 of %2 bytes").Arg(1).Arg(2)),
       "stopped after 1 of 2 bytes"},
      {TranslatableText::Joined({TranslatableText::Verbatim("a%1"), TranslatableText("Test", "b"),
                                 TranslatableText::Verbatim("c")},
                                "; "),
       "a%1; b; c"},
      {TranslatableText::Joined({}, "; "), ""},
      {TranslatableText("Test", "%1%2%3%4%5%6%7%8%9%10")
           .Arg(1)
           .Arg(2)
           .Arg(3)
           .Arg(4)
           .Arg(5)
           .Arg(6)
           .Arg(7)
           .Arg(8)
           .Arg(9)
           .Arg(10),
       "12345678910"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text.English(), c.english);
    // Without a translator the windows show the very same bytes.
    EXPECT_EQ(c.text.Translated().toStdString(), c.english);
  }
}

TEST(TranslatableText, TranslatedTranslatesEachSentenceAndNothingVerbatim) {
  int argc = 1;
  char name[] = "translatable_text_test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  FakeTranslator translator;
  ASSERT_TRUE(QCoreApplication::installTranslator(&translator));

  const TranslatableText stopped =
      TranslatableText("Test", "stopped after %1")
          .Arg(TranslatableText("Test", "%1 of %2 bytes").Arg(512).Arg(4096));
  EXPECT_EQ(stopped.Translated(), QStringLiteral("angehalten nach von 4096: 512 Bytes"));
  EXPECT_EQ(stopped.English(), "stopped after 512 of 4096 bytes");

  EXPECT_EQ(TranslatableText("Test", "%n key(s) under %1", 1).Arg("USA").Translated(),
            QStringLiteral("1 Taste unter USA"));
  EXPECT_EQ(TranslatableText("Test", "%n key(s) under %1", 2).Arg("USA").Translated(),
            QStringLiteral("2 Tasten unter USA"));

  // A name that happens to read like a translated text is still passed through as it is.
  translator.asked.clear();
  EXPECT_EQ(TranslatableText::Verbatim("stopped after %1").Arg("x").Translated(),
            QStringLiteral("stopped after x"));
  EXPECT_TRUE(translator.asked.empty());
  QCoreApplication::removeTranslator(&translator);
}

TEST(TranslatableText, EqualWhenContextSourceCountAndArgumentsAre) {
  const TranslatableText text = TranslatableText("Test", "%1").Arg(1);
  EXPECT_EQ(text, TranslatableText("Test", "%1").Arg(1));
  EXPECT_NE(text, TranslatableText("Test", "%1").Arg(2));
  EXPECT_NE(text, TranslatableText("Other", "%1").Arg(1));
  EXPECT_NE(TranslatableText("Test", "%n", 1), TranslatableText("Test", "%n", 2));
  EXPECT_TRUE(TranslatableText().Empty());
}

}  // namespace
}  // namespace quellmark
