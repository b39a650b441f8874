// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped .ts files: every text translated, with the placeholders of its source.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

namespace quellmark {
namespace {

struct Message {
  QString context;
  QString source;
  QStringList translations;  // one, or one per numerus form
  QString type;              // "unfinished", "vanished", "obsolete" or empty
};

std::vector<Message> ReadTs(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = file.errorString();
    return {};
  }
  std::vector<Message> messages;
  QXmlStreamReader xml(&file);
  QString context;
  bool numerus = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"message") {
      messages.push_back({context, {}, {}, {}});
      numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
    } else if (messages.empty()) {
      continue;
    } else if (xml.name() == u"source") {
      messages.back().source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      messages.back().type = xml.attributes().value(QStringLiteral("type")).toString();
      // A numerus message's forms follow as elements of their own.
      if (!numerus) messages.back().translations << xml.readElementText();
    } else if (xml.name() == u"numerusform") {
      messages.back().translations << xml.readElementText();
    }
  }
  if (xml.hasError()) *error = xml.errorString();
  return messages;
}

// %1..%99 and %n, each once however often it occurs.
QSet<QString> Placeholders(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("%(?:L?n|\\d{1,2})"));
  QSet<QString> found;
  for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
    found.insert(match.captured());
  return found;
}

class TranslationFilesTest : public ::testing::TestWithParam<QString> {};

TEST_P(TranslationFilesTest, EveryTextHasAFinishedTranslationWithTheSamePlaceholders) {
  const QString path =
      QStringLiteral(QUELLMARK_TRANSLATIONS_SOURCE_DIR "/quellmark_%1.ts").arg(GetParam());
  QString error;
  const std::vector<Message> messages = ReadTs(path, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_GT(messages.size(), 50u) << "a .ts file that lost its texts";
  for (const Message& message : messages) {
    const std::string where =
        (message.context + QStringLiteral(" / ") + message.source).toStdString();
    EXPECT_TRUE(message.type.isEmpty()) << where << ": " << message.type.toStdString();
    EXPECT_FALSE(message.translations.isEmpty()) << where;
    for (const QString& translation : message.translations) {
      // Blank only where the source is a mark of its own (French groups digits with a space).
      EXPECT_FALSE(translation.isEmpty() ||
                   (translation.trimmed().isEmpty() && message.source.trimmed().size() != 1))
          << where;
      EXPECT_EQ(Placeholders(translation), Placeholders(message.source))
          << where << " -> " << translation.toStdString();
      // A line break of the source is a line the window has room for.
      EXPECT_EQ(translation.count(QLatin1Char('\n')), message.source.count(QLatin1Char('\n')))
          << where << " -> " << translation.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationFilesTest,
                         ::testing::Values(QStringLiteral("de"), QStringLiteral("fr"),
                                           QStringLiteral("es")),
                         [](const auto& language) { return language.param.toStdString(); });

}  // namespace
}  // namespace quellmark
