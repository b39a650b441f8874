// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <concepts>
#include <iosfwd>
#include <string>
#include <vector>

namespace quellmark {

// A sentence written once, where the fact is known: its translation context, its English source
// text (marked with QT_TRANSLATE_NOOP or QT_TRANSLATE_N_NOOP where it is written, so that lupdate
// finds it) and what goes into its %1, %2... The command line and the log print English(); the
// windows show Translated(). Numbers, names and the system's own texts go in as verbatim
// arguments and are never translated; a sentence may also go into another one.
class TranslatableText {
 public:
  TranslatableText() = default;
  // |count| >= 0 makes a plural text: %n stands for it, and the translation picks its form.
  TranslatableText(std::string context, std::string source, int count = -1);

  // A text that is never translated: a name, a number, what the system said.
  static TranslatableText Verbatim(std::string text);
  // The parts one after another, |separator| between each two ("a; b; c").
  static TranslatableText Joined(const std::vector<TranslatableText>& parts,
                                 const std::string& separator);

  // The next argument: %1 for the first, %2 for the second... On a temporary, the text is
  // returned by value, so that no reference to the temporary outlives it.
  TranslatableText& Arg(TranslatableText text) &;
  TranslatableText Arg(TranslatableText text) &&;
  TranslatableText& Arg(std::string text) & { return Arg(Verbatim(std::move(text))); }
  TranslatableText Arg(std::string text) && { return std::move(Arg(Verbatim(std::move(text)))); }
  template <std::integral Number>
  TranslatableText& Arg(Number number) & {
    return Arg(std::to_string(number));
  }
  template <std::integral Number>
  TranslatableText Arg(Number number) && {
    return std::move(Arg(std::to_string(number)));
  }

  // The source text with its arguments in English, byte for byte.
  std::string English() const;
  // The text in the user's language, as the installed translators have it; English without one.
  QString Translated() const;

  bool Empty() const { return source_.empty(); }
  const std::string& Context() const { return context_; }  // empty for a verbatim text
  const std::string& Source() const { return source_; }

  friend bool operator==(const TranslatableText&, const TranslatableText&) = default;

 private:
  std::string context_;
  std::string source_;
  int count_ = -1;
  std::vector<TranslatableText> args_;
};

// The English text, for log lines and test messages.
std::ostream& operator<<(std::ostream& out, const TranslatableText& text);

}  // namespace quellmark
