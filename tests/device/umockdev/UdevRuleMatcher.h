#pragma once

#include <set>
#include <string>
#include <vector>

struct udev_device;

namespace quellmark::testing {

// udev's rule matching as udev(7) describes it, for the keys that our rules file uses: so the
// file can be checked against the device chains of a umockdev testbed, where udevd cannot run.
// Match keys SUBSYSTEM, KERNEL, ACTION, ENV{}, ATTR{} look at the device; SUBSYSTEMS, KERNELS,
// DRIVERS, ATTRS{} must all match on one and the same device of the chain (the device or a
// parent). Values are shell patterns with "|" between alternatives; an attribute that is
// missing matches neither "==" nor "!=". Assignments: TAG+=, ENV{}=, GOTO (forward to its
// LABEL). Any other key is an error, so the file cannot use what is not checked here.
class UdevRules {
 public:
  // Throws std::runtime_error on a line it cannot read.
  explicit UdevRules(const std::string& text);
  static UdevRules FromFile(const std::string& path);

  // The tags the rules give |device| on |action|.
  std::set<std::string> TagsFor(udev_device* device, const std::string& action = "add") const;

 private:
  struct Token {
    std::string key;
    std::string attribute;  // the name inside {}
    std::string op;
    std::string value;
  };
  using Rule = std::vector<Token>;

  std::vector<Rule> rules_;
};

}  // namespace quellmark::testing
