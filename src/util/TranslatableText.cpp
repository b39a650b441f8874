// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TranslatableText.h"

#include <QCoreApplication>
#include <ostream>

namespace quellmark {
namespace {

int CodeAt(const std::string& text, std::size_t index) {
  return index < text.size() ? static_cast<unsigned char>(text[index]) : 0;
}
int CodeAt(const QString& text, qsizetype index) {
  return index < text.size() ? text[index].unicode() : 0;
}

// Replaces %1..%99 in |pattern| by |args| in one pass, as QString::arg numbers them, so an
// argument that itself holds "%1" stays as it is; a %n stands for |count| when there is one. A
// number without an argument is left alone.
template <typename Text>
Text Substituted(const Text& pattern, const std::vector<Text>& args, const Text& count) {
  using Index = decltype(pattern.size());
  const auto at = [&](Index index) { return CodeAt(pattern, index); };
  const auto digit = [&](Index index) { return at(index) >= '0' && at(index) <= '9'; };
  Text result;
  for (Index i = 0; i < pattern.size(); ++i) {
    if (at(i) == '%') {
      if (at(i + 1) == 'n' && count.size() > 0) {
        result += count;
        ++i;
        continue;
      }
      if (digit(i + 1)) {
        auto number = static_cast<std::size_t>(at(i + 1) - '0');
        Index length = 1;
        if (digit(i + 2)) {
          number = number * 10 + static_cast<std::size_t>(at(i + 2) - '0');
          length = 2;
        }
        if (number >= 1 && number <= args.size()) {
          result += args[number - 1];
          i += length;
          continue;
        }
      }
    }
    // Not a placeholder this text fills: the character as it stands.
    result.push_back(pattern[i]);
  }
  return result;
}

}  // namespace

TranslatableText::TranslatableText(std::string context, std::string source, int count)
    : context_(std::move(context)), source_(std::move(source)), count_(count) {}

TranslatableText TranslatableText::Verbatim(std::string text) {
  TranslatableText verbatim;
  verbatim.source_ = std::move(text);
  return verbatim;
}

TranslatableText TranslatableText::Joined(const std::vector<TranslatableText>& parts,
                                          const std::string& separator) {
  if (parts.empty()) return {};
  // "%1%2%3": the part so far, the separator, the next part; no text of theirs is read as a
  // placeholder.
  TranslatableText joined = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i)
    joined = Verbatim("%1%2%3").Arg(std::move(joined)).Arg(separator).Arg(parts[i]);
  return joined;
}

TranslatableText& TranslatableText::Arg(TranslatableText text) & {
  args_.push_back(std::move(text));
  return *this;
}

TranslatableText TranslatableText::Arg(TranslatableText text) && {
  args_.push_back(std::move(text));
  return std::move(*this);
}

std::string TranslatableText::English() const {
  if (args_.empty() && count_ < 0) return source_;
  std::vector<std::string> args;
  for (const TranslatableText& arg : args_)
    args.push_back(arg.English());
  return Substituted(source_, args, count_ < 0 ? std::string() : std::to_string(count_));
}

QString TranslatableText::Translated() const {
  // translate() puts the count in for %n itself.
  QString pattern = context_.empty() ? QString::fromStdString(source_)
                                     : QCoreApplication::translate(
                                           context_.c_str(), source_.c_str(), nullptr, count_);
  if (args_.empty()) return pattern;
  std::vector<QString> args;
  for (const TranslatableText& arg : args_)
    args.push_back(arg.Translated());
  return Substituted(pattern, args, QString());
}

std::ostream& operator<<(std::ostream& out, const TranslatableText& text) {
  return out << text.English();
}

}  // namespace quellmark
