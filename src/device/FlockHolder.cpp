// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/FlockHolder.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace quellmark {
namespace {

// The kernel lists a few lines per lock held on the machine; this is far beyond a busy one.
constexpr std::size_t kProcLocksLimit = 1 << 20;

// Accepts the text only when all of it is one number that fits the type. from_chars stops at the
// first character it cannot use, so "12x" leaves the end short and is refused, as are an empty
// field and a value out of range.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value, int base) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return failure == std::errc() && end == text.data() + text.size();
}

// "MAJ:MIN:INODE", the first two in hexadecimal.
bool SameFile(std::string_view field, const LockedFile& file) {
  const std::size_t first = field.find(':');
  // Without a first colon this search finds nothing either, and the check below refuses the field
  // before either position is used to cut it.
  const std::size_t second = field.find(':', first == std::string_view::npos ? 0 : first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return false;
  unsigned major = 0;
  unsigned minor = 0;
  std::uint64_t inode = 0;
  // In "00:05:1107" the colons are at 2 and 5, giving major 0, minor 5 and inode 1107. The
  // comparisons run only after all three parts have parsed.
  return ParseWhole(field.substr(0, first), major, 16) &&
         ParseWhole(field.substr(first + 1, second - first - 1), minor, 16) &&
         ParseWhole(field.substr(second + 1), inode, 10) && major == file.major &&
         minor == file.minor && inode == file.inode;
}

}  // namespace

std::vector<FlockHolding> FlockHoldingsIn(std::string_view procLocks, const LockedFile& file) {
  std::vector<FlockHolding> holdings;
  std::istringstream lines{std::string(procLocks)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string id;
    std::string kind;
    std::string mode;
    std::string access;
    std::string pid;
    std::string where;
    // A line with fewer than six fields is passed over; the byte range after the sixth is not
    // needed.
    if (!(fields >> id >> kind >> mode >> access >> pid >> where)) continue;
    if (kind != "FLOCK") continue;  // also "->": a process waiting for the lock
    if (access != "WRITE" && access != "READ") continue;
    pid_t holder = 0;
    // pid_t is signed, so "-1" parses as a number and has to be turned away by its value.
    if (!ParseWhole(pid, holder, 10) || holder <= 0) continue;
    if (SameFile(where, file)) holdings.push_back({holder, access == "WRITE"});
  }
  return holdings;
}

std::vector<FlockHolding> FlockHoldings(const LockedFile& file) {
  std::ifstream in("/proc/locks", std::ios::binary);
  if (!in) return {};
  std::string text;
  // Files under /proc report no useful size, so the text is read into a buffer of fixed size.
  text.resize(kProcLocksLimit);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end early puts the stream in a failed state, but gcount still tells what arrived;
  // cutting to it drops the zero padding.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return FlockHoldingsIn(text, file);
}

}  // namespace quellmark
