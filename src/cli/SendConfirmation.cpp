// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SendConfirmation.h"

#include <algorithm>
#include <cctype>

#include "cli/TerminalLines.h"

namespace quellmark::cli {
namespace {

// Decides whether a sending command may go on, from the skip flag, the kind of input and one typed
// answer. ConfirmSending and MustRefuseUnasked both rest on WillAskBeforeSending, so an early
// refusal and the later question agree. IsYes trims and lowercases the answer before comparing it.
bool IsYes(std::string answer) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  answer.erase(answer.begin(), std::find_if_not(answer.begin(), answer.end(), space));
  // base() of the reverse search points just past the last non-space character, so " Yes " ends as
  // "Yes".
  answer.erase(std::find_if_not(answer.rbegin(), answer.rend(), space).base(), answer.end());
  for (char& c : answer)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return answer == "y" || answer == "yes";
}

}  // namespace

bool WillAskBeforeSending(const CliContext& context, bool skip) {
  // A negative descriptor rules out asking even when inIsTerminal is set.
  return !skip && context.inFd >= 0 && context.inIsTerminal;
}

bool MustRefuseUnasked(const CliContext& context, bool skip) {
  return !skip && !WillAskBeforeSending(context, skip);
}

bool ConfirmSending(const CliContext& context, const std::string& question, bool skip) {
  if (skip) return true;
  if (!WillAskBeforeSending(context, skip)) return false;
  context.out << question << " [y/N] " << std::flush;
  TerminalLines lines(context.inFd);
  const TerminalLines::Read answer = lines.Next();
  // Ctrl-D leaves the cursor after the question.
  if (answer.kind != TerminalLines::Read::Kind::kLine) context.out << "\n" << std::flush;
  return answer.kind == TerminalLines::Read::Kind::kLine && IsYes(answer.line);
}

}  // namespace quellmark::cli
