/*
 * Parses udev rules text into lists of tokens and works out which tags those rules give one
 * libudev device. The constructor joins continued lines, splits them with one regular expression
 * and rejects keys it does not know. TagsFor then walks the rules in order: a rule's match tokens
 * are tested first, and if they hold its assignments are applied, which may add a tag, set a
 * variable that later rules compare against, or jump forward to a label. The parsed rules stay
 * unchanged during the walk; tags and variables live in that one call.
 */
#include "UdevRuleMatcher.h"

#include <fnmatch.h>
#include <libudev.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace quellmark::testing {
namespace {

bool IsParentKey(const std::string& key) {
  return key == "SUBSYSTEMS" || key == "KERNELS" || key == "DRIVERS" || key == "ATTRS";
}

bool IsMatchOp(const std::string& op) {
  return op == "==" || op == "!=";
}

// libudev returns null for what a device lacks; it becomes nullopt, which Compare keeps apart from
// an empty value.
std::optional<std::string> Text(const char* value) {
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// udev ignores trailing white space of sysfs values.
std::optional<std::string> Attribute(udev_device* device, const std::string& name) {
  std::optional<std::string> value = Text(udev_device_get_sysattr_value(device, name.c_str()));
  // For "bcc4" with a newline the last kept index is 3, so erasing starts at 4. White space alone
  // gives npos, whose + 1 wraps to 0, and everything goes.
  if (value) value->erase(value->find_last_not_of(" \t\n") + 1);
  return value;
}

bool MatchesPattern(const std::string& patterns, const std::string& value) {
  std::stringstream alternatives(patterns);
  std::string pattern;
  while (std::getline(alternatives, pattern, '|')) {
    if (fnmatch(pattern.c_str(), value.c_str(), 0) == 0) return true;
  }
  // An empty pattern text gives getline nothing to read, so the loop body never runs; it matches
  // an empty value and no other.
  return patterns.empty() && value.empty();
}

// A value that is absent matches no comparison.
bool Compare(const std::string& op, const std::string& patterns,
             const std::optional<std::string>& value) {
  if (!value) return false;
  // "!=" inverts the result of the whole list: "1050|2000" then holds for a value that fits
  // neither alternative.
  return MatchesPattern(patterns, *value) == (op == "==");
}

}  // namespace

UdevRules::UdevRules(const std::string& text) {
  static const std::regex kToken(
      R"re(\s*([A-Z_]+)(?:\{([^}]*)\})?\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*(,|$))re");
  std::stringstream lines(text);
  std::string line;
  std::string joined;
  while (std::getline(lines, line)) {
    // A trailing backslash continues the rule: the text gathers in joined until a line without one
    // ends it.
    if (!line.empty() && line.back() == '\\') {
      joined += line.substr(0, line.size() - 1);
      continue;
    }
    joined += line;
    const std::string current = std::exchange(joined, std::string());
    const std::size_t start = current.find_first_not_of(" \t");
    if (start == std::string::npos || current[start] == '#') continue;
    Rule rule;
    auto begin = current.cbegin() + static_cast<std::ptrdiff_t>(start);
    std::smatch match;
    while (begin != current.cend()) {
      // match_continuous pins each token to where the last one ended, so unreadable text between
      // tokens is an error and is not skipped.
      if (!std::regex_search(begin, current.cend(), match, kToken,
                             std::regex_constants::match_continuous)) {
        throw std::runtime_error("cannot read the rule: " + current);
      }
      rule.push_back({match[1], match[2], match[3], match[4]});
      begin = match[0].second;
    }
    for (const Token& token : rule) {
      static const std::set<std::string> kKnown = {"SUBSYSTEM", "KERNEL",     "ACTION",  "ENV",
                                                   "ATTR",      "SUBSYSTEMS", "KERNELS", "DRIVERS",
                                                   "ATTRS",     "TAG",        "GOTO",    "LABEL"};
      if (!kKnown.contains(token.key)) throw std::runtime_error("unknown key " + token.key);
    }
    rules_.push_back(std::move(rule));
  }
}

UdevRules UdevRules::FromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return UdevRules(text.str());
}

std::set<std::string> UdevRules::TagsFor(udev_device* device, const std::string& action) const {
  // A copy of the device's properties, so that ENV assignments reach later rules but not the
  // device.
  std::map<std::string, std::string> environment;
  for (udev_list_entry* entry = udev_device_get_properties_list_entry(device); entry != nullptr;
       entry = udev_list_entry_get_next(entry)) {
    environment[udev_list_entry_get_name(entry)] = udev_list_entry_get_value(entry);
  }
  const auto matchesOnDevice = [&](const Token& token) {
    if (token.key == "ACTION") return Compare(token.op, token.value, action);
    if (token.key == "SUBSYSTEM")
      return Compare(token.op, token.value, Text(udev_device_get_subsystem(device)));
    if (token.key == "KERNEL")
      return Compare(token.op, token.value, Text(udev_device_get_sysname(device)));
    if (token.key == "ATTR")
      return Compare(token.op, token.value, Attribute(device, token.attribute));
    // An unset variable is the empty text.
    const auto found = environment.find(token.attribute);
    return Compare(token.op, token.value,
                   found == environment.end() ? std::string() : found->second);
  };
  const auto matchesOnParent = [](const Token& token, udev_device* parent) {
    if (token.key == "SUBSYSTEMS")
      return Compare(token.op, token.value, Text(udev_device_get_subsystem(parent)));
    if (token.key == "KERNELS")
      return Compare(token.op, token.value, Text(udev_device_get_sysname(parent)));
    if (token.key == "DRIVERS")
      return Compare(token.op, token.value, Text(udev_device_get_driver(parent)));
    // ATTRS is the one key left, as IsParentKey lets no other through.
    return Compare(token.op, token.value, Attribute(parent, token.attribute));
  };

  std::set<std::string> tags;
  for (std::size_t index = 0; index < rules_.size(); ++index) {
    const Rule& rule = rules_[index];
    bool matches = true;
    std::vector<const Token*> parentTokens;
    for (const Token& token : rule) {
      if (!IsMatchOp(token.op)) continue;
      if (IsParentKey(token.key)) {
        parentTokens.push_back(&token);
      } else if (!matchesOnDevice(token)) {
        matches = false;
      }
    }
    // The chain is walked from the device itself upwards, and a single candidate must satisfy all
    // the parent tokens; the walk stops at the first that does.
    if (matches && !parentTokens.empty()) {
      matches = false;
      // udev_device_get_parent returns a device that the child owns: no unref.
      for (udev_device* candidate = device; candidate != nullptr && !matches;
           candidate = udev_device_get_parent(candidate)) {
        matches = std::ranges::all_of(
            parentTokens, [&](const Token* token) { return matchesOnParent(*token, candidate); });
      }
    }
    if (!matches) continue;
    for (const Token& token : rule) {
      if (token.key == "TAG" && token.op == "+=") tags.insert(token.value);
      if (token.key == "ENV" && token.op == "=") environment[token.attribute] = token.value;
      if (token.key == "GOTO") {
        // The search starts behind the current rule, so a jump goes forward and the walk must end.
        const auto label = std::find_if(rules_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                        rules_.end(), [&](const Rule& later) {
                                          return std::ranges::any_of(later, [&](const Token& t) {
                                            return t.key == "LABEL" && t.value == token.value;
                                          });
                                        });
        if (label == rules_.end()) throw std::runtime_error("no LABEL " + token.value);
        // The outer loop's increment then moves past the LABEL rule: with LABEL at index 2, the
        // walk resumes at 3. The break leaves out tokens behind the GOTO.
        index = static_cast<std::size_t>(label - rules_.begin());
        break;
      }
    }
  }
  return tags;
}

}  // namespace quellmark::testing
