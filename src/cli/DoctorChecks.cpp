// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DoctorChecks.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "device/DeviceReport.h"
#include "device/KeyboardInterfaceOrder.h"
#include "util/HexText.h"
#include "util/LittleEndian.h"

namespace quellmark::cli {
namespace {

using State = DoctorCheck::State;

// The read bit (4) and the write bit (2) together. OpenPermission asks for both, since the node
// must be opened for reading and writing.
constexpr std::uint16_t kReadWrite = 6;
// The layout ParseAccessAcl expects: a 4-byte version, then entries of 8 bytes, each made of a
// 2-byte tag, 2 bytes of permissions and a 4-byte id, all little-endian.
constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kAclHeaderSize = 4;
constexpr std::size_t kAclEntrySize = 8;

// Passed and skipped checks leave the next step empty; a failed one has to name what the user can
// do about it.
DoctorCheck PassedCheck(std::string name, std::string finding) {
  return {std::move(name), State::kPassed, std::move(finding), {}};
}
DoctorCheck FailedCheck(std::string name, std::string finding, std::string nextStep) {
  return {std::move(name), State::kFailed, std::move(finding), std::move(nextStep)};
}
DoctorCheck SkippedCheck(std::string name, std::string finding) {
  return {std::move(name), State::kSkipped, std::move(finding), {}};
}

std::string UsbIdText(std::uint16_t id) {
  return HexText(id, 4, HexLetters::kLower);
}

// "/dev/hidraw5 (interface 2)".
std::string InterfaceText(const HidInterfaceInfo& info) {
  std::string text = info.path;
  // A negative number means there is no interface number to show, so the path stands alone.
  if (info.interfaceNumber >= 0)
    text += " (interface " + std::to_string(info.interfaceNumber) + ")";
  return text;
}

std::string ModeText(mode_t mode) {
  // The mask drops the file type and keeps the permission, set-id and sticky bits, which is at
  // most four octal digits, so the buffer has room to spare. A mode of 0660 gives "0660".
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode & 07777));
  return octal;
}

// Takes the lowest three bits as in one octal digit of a mode: 6 gives "rw-", 5 gives "r-x".
std::string PermissionText(std::uint16_t permissions) {
  return std::string(permissions & 4 ? "r" : "-") + (permissions & 2 ? "w" : "-") +
         (permissions & 1 ? "x" : "-");
}

std::string UserText(const UserFacts& user) {
  return (user.name.empty() ? std::string("uid ") + std::to_string(user.id)
                            : user.name + " (uid " + std::to_string(user.id) + ")");
}

bool InGroup(const UserFacts& user, gid_t group) {
  return std::find(user.groups.begin(), user.groups.end(), group) != user.groups.end();
}

// Joins the entries the mode does not show, for instance "user 1000 (you) rw-, mask rw-". The
// permissions are printed as stored, before the mask is applied. The result is empty when there is
// no such entry, and NodeCheck relies on that to say so.
std::string AclText(const std::vector<AclEntry>& acl, const UserFacts& user) {
  std::string text;
  for (const AclEntry& entry : acl) {
    std::string named;
    if (entry.tag == AclEntry::kUser) {
      named = "user " + std::to_string(entry.id) + (entry.id == user.id ? " (you)" : "");
    } else if (entry.tag == AclEntry::kGroup) {
      named = "group " + std::to_string(entry.id) +
              (InGroup(user, static_cast<gid_t>(entry.id)) ? " (yours)" : "");
    } else if (entry.tag == AclEntry::kMask) {
      named = "mask";
    } else {
      continue;  // the owner, group and others are the mode's
    }
    text += (text.empty() ? "" : ", ") + named + " " + PermissionText(entry.permissions);
  }
  return text;
}

// The keyboard's interfaces among |interfaces|, and one of vendor and product but of another
// release when there is no keyboard.
DoctorCheck KeyboardCheck(const DoctorFacts& facts) {
  std::vector<HidInterfaceInfo> keyboards;
  std::optional<std::uint16_t> otherRelease;
  for (const HidInterfaceInfo& info : facts.interfaces) {
    if (IsKeyboard(info)) {
      keyboards.push_back(info);
    } else if (info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId) {
      // With several such devices the last one is reported. The value matters only if no interface
      // matched fully.
      otherRelease = info.releaseNumber;
    }
  }
  const std::string model = "a Quellmark keyboard (USB " + UsbIdText(kKeyboardVendorId) + ":" +
                            UsbIdText(kKeyboardProductId) + ", release " +
                            ReleaseText(kKeyboardRelease) + ")";
  // Asked before the plain "none present" case below, because a keyboard of another release is
  // plugged in and advice about cables would mislead.
  if (keyboards.empty() && otherRelease) {
    return FailedCheck("keyboard",
                       "a Quellmark keyboard of release " + ReleaseText(*otherRelease) +
                           " is present; this program talks to release " +
                           ReleaseText(kKeyboardRelease) + " only",
                       "use the program made for that release of the keyboard");
  }
  if (keyboards.empty()) {
    // substr(2) cuts the leading "a " from |model|, so the text reads "no Quellmark keyboard (USB
    // ...".
    return FailedCheck("keyboard", "no " + model.substr(2) + " is present",
                       "plug the keyboard in with its USB cable (or try another port or cable); "
                       "'lsusb -d " +
                           UsbIdText(kKeyboardVendorId) + ":" + UsbIdText(kKeyboardProductId) +
                           "' lists it once the system sees it");
  }
  // Keyboards are present at this point, but none was picked for use, so the path given with
  // --device is what needs correcting. The lines below rely on |used| being set.
  if (!facts.used) {
    return FailedCheck("keyboard",
                       "--device " + facts.chosenPath + ": no Quellmark keyboard is there",
                       "run 'quellmarkctl list' for the paths of the keyboards present");
  }
  std::string finding = "found " + model;
  finding += ": commands on " + InterfaceText(*facts.used);
  // A usage page of 0 is left out of the finding instead of being printed as a number.
  if (facts.used->usagePage != 0) {
    finding += IsVendorDefinedUsagePage(facts.used->usagePage)
                   ? ", a vendor-defined usage page"
                   : ", usage page " + UsbIdText(facts.used->usagePage);
  }
  std::string others;
  for (const HidInterfaceInfo& info : keyboards) {
    if (info.path != facts.used->path) others += (others.empty() ? "" : ", ") + InterfaceText(info);
  }
  if (!others.empty()) finding += "; also " + others;
  return PassedCheck("keyboard", finding);
}

// True only when |used| is set too, so a check that has passed this test may dereference
// facts.used.
bool HasNode(const DoctorFacts& facts) {
  return facts.used && facts.node.onFileSystem;
}

// Why the later device checks do not run.
std::string NotCheckedBecause(const DoctorFacts& facts) {
  if (!facts.used) return "not checked: no keyboard";
  return "not checked: the keyboard at " + facts.used->path +
         " has no device node (a virtual or replayed keyboard)";
}

DoctorCheck NodeCheck(const DoctorFacts& facts) {
  if (!HasNode(facts)) return SkippedCheck("node", NotCheckedBecause(facts));
  const NodeFacts& node = facts.node;
  const std::string& path = facts.used->path;
  // Without a successful stat there is no owner, group or mode to describe, so this comes before
  // they are read.
  if (!node.statError.empty()) {
    return FailedCheck("node", path + " cannot be found: " + node.statError,
                       "unplug the keyboard and plug it in again");
  }
  std::string finding =
      path + ": owner " + (node.ownerName.empty() ? std::to_string(node.owner) : node.ownerName) +
      ", group " + (node.groupName.empty() ? std::to_string(node.group) : node.groupName) +
      ", mode " + ModeText(node.mode);
  const std::string acl = AclText(node.acl, facts.user);
  finding += acl.empty() ? ", no ACL entries" : ", ACL: " + acl;
  // Noted, but still passed: this check describes the node, and whether the user can open it is
  // for AccessCheck to judge.
  if (!node.characterDevice) finding += "; not a device node";
  return PassedCheck("node", finding);
}

bool ActiveAtSeatIsSomeoneElse(const DoctorFacts& facts) {
  // Root does not depend on the seat, and an unset |seatActiveUser| means nobody is active there;
  // both give false.
  return facts.user.id != 0 && facts.rule.seatActiveUser &&
         *facts.rule.seatActiveUser != facts.user.id;
}

std::string InstallRuleStep(const RuleFacts& rule) {
  return "install the quellmark package, or copy its rule: sudo install -m 644 "
         "packaging/linux/" +
         rule.name +
         " /etc/udev/rules.d/ && sudo udevadm control --reload && sudo udevadm trigger "
         "--subsystem-match=hidraw --action=add";
}

std::string TriggerStep(const std::string& path) {
  return "unplug the keyboard and plug it in again, or: sudo udevadm trigger --action=add " + path;
}

// Goes through what can go wrong in order: rule not installed, different from the shipped one, no
// udev entry for the node, tag not applied, node given to another user. The first that applies
// decides the next step, since a later one cannot be mended before it. If the node opened anyway,
// the same finding is reported as passed.
DoctorCheck RuleCheck(const DoctorFacts& facts) {
  const RuleFacts& rule = facts.rule;
  // Without a keyboard the rule is still worth checking: it is what the next plug-in needs.
  if (!facts.used) {
    // |installedAt| must be known to be non-empty before front() is called on it, here and in the
    // branch for a keyboard that is present.
    if (rule.installedAt.empty())
      return FailedCheck("rule", rule.name + " is not installed", InstallRuleStep(rule));
    if (!rule.sameAsShipped) {
      return FailedCheck("rule",
                         rule.name + " is in " + rule.installedAt.front() +
                             ", and differs from the rule of this version",
                         InstallRuleStep(rule));
    }
    return PassedCheck("rule", rule.name + " is in " + rule.installedAt.front());
  }
  if (!HasNode(facts)) return SkippedCheck("rule", NotCheckedBecause(facts));
  const std::string& path = facts.used->path;
  // Another rule, a group or an ACL of the user's own may open it as well: then the rule is
  // only what the next step of a failure would have been.
  const bool opens = facts.node.opened;
  if (rule.installedAt.empty()) {
    const std::string finding = rule.name + " is not installed";
    if (opens) return PassedCheck("rule", finding + ", but you can open " + path + " all the same");
    return FailedCheck("rule", finding, InstallRuleStep(rule));
  }
  std::string finding = rule.name + " is in " + rule.installedAt.front();
  if (!rule.sameAsShipped) {
    finding += ", and differs from the rule of this version";
    if (opens) return PassedCheck("rule", finding + "; you can open " + path + " all the same");
    return FailedCheck("rule", finding, InstallRuleStep(rule));
  }
  // |uaccessTag| has three states: unset when udev has no entry for the node, false when there is
  // an entry without the tag, true when the rule took effect. The unset case has to be handled
  // before the value is read below.
  if (!rule.uaccessTag) {
    finding += "; udev has no entry for " + path;
    if (opens) return PassedCheck("rule", finding + ", but you can open it all the same");
    return FailedCheck(
        "rule", finding,
        "check that udev runs (systemctl status systemd-udevd), then " + TriggerStep(path));
  }
  if (!*rule.uaccessTag) {
    finding += "; udev has not applied it to " + path + " (no uaccess tag)";
    if (opens) return PassedCheck("rule", finding + ", but you can open it all the same");
    return FailedCheck("rule", finding, TriggerStep(path));
  }
  finding += "; udev gave " + path + " to the user at " + rule.seat;
  // From here on the rule has done its part, and the remaining question is who sits at the seat.
  // Nobody there, or this user, is a pass.
  if (!rule.seatActiveUser) return PassedCheck("rule", finding + ", where no session is active");
  if (*rule.seatActiveUser == facts.user.id) return PassedCheck("rule", finding + ": you");
  finding += ": uid " + std::to_string(*rule.seatActiveUser) + ", not you";
  // Somebody else at the seat is a failure only for a user who could not open the node and is not
  // root.
  if (opens || facts.user.id == 0) return PassedCheck("rule", finding);
  return FailedCheck("rule", finding,
                     "log in at the keyboard's seat (" + rule.seat +
                         ") and run it there, not only over SSH or as another user");
}

// The attempt to open the node decides the result; the mode, ACL and rule facts serve to explain a
// success or to choose the next step after a refusal.
DoctorCheck AccessCheck(const DoctorFacts& facts) {
  if (!HasNode(facts)) return SkippedCheck("access", NotCheckedBecause(facts));
  const NodeFacts& node = facts.node;
  const std::string& path = facts.used->path;
  const std::string you = "you, " + UserText(facts.user) + ",";
  if (!node.statError.empty())
    return SkippedCheck("access", "not checked: " + path + " is missing");
  if (node.opened) {
    // The explanation can be missing: if the permission bits do not account for the successful
    // open, the sentence ends without a reason.
    const std::optional<std::string> how = OpenPermission(node, facts.user);
    return PassedCheck(
        "access", you + " can open " + path + " for reading and writing" + (how ? " " + *how : ""));
  }
  const std::string finding = you + " cannot open " + path + ": " + node.openError;
  // Permissions explain just these two errors. For any other one, advice about rules or ACLs would
  // not help, so the user is asked to replug and report.
  if (node.openErrno != EACCES && node.openErrno != EPERM) {
    return FailedCheck(
        "access", finding,
        "unplug the keyboard and plug it in again; run 'quellmarkctl --verbose list' "
        "and attach what it prints to a report");
  }
  const RuleFacts& rule = facts.rule;
  // The next steps run from the lasting remedy to the temporary one: install the rule, have udev
  // apply it, log in at the seat, and finally an ACL entry set by hand.
  if (rule.installedAt.empty() || !rule.sameAsShipped) {
    return FailedCheck("access", finding, InstallRuleStep(rule));
  }
  if (rule.uaccessTag && !*rule.uaccessTag)
    return FailedCheck("access", finding, TriggerStep(path));
  if (ActiveAtSeatIsSomeoneElse(facts)) {
    return FailedCheck(
        "access", finding,
        "log in at the keyboard's seat (" + rule.seat +
            "), or give yourself the node until it is replugged: sudo setfacl -m u:" +
            (facts.user.name.empty() ? std::to_string(facts.user.id) : facts.user.name) + ":rw " +
            path);
  }
  return FailedCheck(
      "access", finding,
      "give yourself the node until it is replugged: sudo setfacl -m u:" +
          (facts.user.name.empty() ? std::to_string(facts.user.id) : facts.user.name) + ":rw " +
          path + "; a desktop session at the seat gets it from the rule");
}

std::string HolderText(const LockHolder& holder) {
  return "process " + std::to_string(holder.pid) +
         (holder.program.empty() ? std::string() : " (" + holder.program + ")");
}

// A transfer lock is what makes this check fail. Programs that merely exchange with the keyboard
// are listed in a passed finding, as they do not keep others out.
DoctorCheck HolderCheck(const DoctorFacts& facts) {
  if (!HasNode(facts)) return SkippedCheck("busy", NotCheckedBecause(facts));
  const std::string& path = facts.used->path;
  if (!facts.node.statError.empty())
    return SkippedCheck("busy", "not checked: " + path + " is missing");
  const HolderFacts& holders = facts.holders;
  // Unreadable lock data must not be reported as "no transfer", so the check is skipped instead.
  if (!holders.read) return SkippedCheck("busy", "not checked: /proc/locks could not be read");
  if (holders.transfer) {
    return FailedCheck("busy",
                       path + " is busy with a transfer: " + HolderText(*holders.transfer) +
                           " holds its transfer lock",
                       "wait for that transfer to end; only if the process hangs, end it: kill " +
                           std::to_string(holders.transfer->pid));
  }
  std::string finding = "no transfer holds " + path;
  std::string sharing;
  for (const LockHolder& holder : holders.sharing)
    sharing += (sharing.empty() ? "" : ", ") + HolderText(holder);
  if (!sharing.empty()) finding += "; exchanging with it: " + sharing;
  return PassedCheck("busy", finding);
}

// The plugin names the window would try, in order: QT_QPA_PLATFORM's, else Qt's choice on Linux.
std::vector<std::string> WantedPlatforms(const PlatformFacts& platform) {
  std::vector<std::string> names;
  // A requested list replaces the defaults completely. "wayland;xcb" is cut at index 7 into
  // "wayland", then from index 8 into "xcb"; the next start, 12, is past the size of 11 and ends
  // the loop.
  if (!platform.requested.empty()) {
    std::size_t start = 0;
    while (start <= platform.requested.size()) {
      // When no further ';' is found, find returns npos, and min turns that into the end of the
      // string.
      const std::size_t end =
          std::min(platform.requested.find(';', start), platform.requested.size());
      std::string name = platform.requested.substr(start, end - start);
      name = name.substr(0, name.find(':'));  // "offscreen:fontengine=..." takes options
      // Empty parts are dropped, so a value such as ";" yields no names at all; PlatformCheck
      // handles an empty list.
      if (!name.empty()) names.push_back(name);
      start = end + 1;
    }
    return names;
  }
  // Wayland goes first in a Wayland session, with xcb after it as the fallback.
  if (platform.waylandSession) names.push_back("wayland");
  names.push_back("xcb");
  return names;
}

// Whether |file| is a platform plugin for |name|: libqxcb.so, libqwayland-egl.so...
bool ProvidesPlatform(const std::string& file, const std::string& name) {
  // The stem must be followed directly by ".so" or by a '-': for "xcb" the stem has 7 characters,
  // so "libqxcb.so" fits with 7 + 3 = 10. "libqwayland-egl.so" fits "wayland" through the '-',
  // while a longer name that merely begins with the stem is refused.
  const std::string stem = "libq" + name;
  if (!file.starts_with(stem) || !file.ends_with(".so")) return false;
  const std::size_t rest = stem.size();
  return file.size() == rest + 3 || file[rest] == '-';
}

std::string PluginPackageStep(const std::string& name, const std::string& folder) {
  if (name == "xcb") return "install libqt6gui6 (it holds libqxcb.so in " + folder + ")";
  if (name == "wayland") return "install qt6-wayland, or set QT_QPA_PLATFORM=xcb";
  return "set QT_QPA_PLATFORM to a plugin that is installed in " + folder;
}

DoctorCheck PlatformCheck(const PlatformFacts& platform) {
  const std::vector<std::string> wanted = WantedPlatforms(platform);
  // One match is enough: the outer loop follows the order of preference, so the finding names the
  // first wanted platform that has a plugin file.
  for (const std::string& name : wanted) {
    for (const std::string& file : platform.pluginFiles) {
      if (ProvidesPlatform(file, name)) {
        std::string finding = "the window's Qt platform plugin " + name;
        finding += " is installed (" + platform.pluginFolder + "/" + file + ")";
        return PassedCheck("platform", finding);
      }
    }
  }
  std::string names;
  for (const std::string& name : wanted)
    names += (names.empty() ? "" : " or ") + name;
  // No names are left when the requested value held nothing between its separators; the raw value
  // is then quoted so that the message still shows what was asked for.
  if (names.empty()) names = "'" + platform.requested + "'";
  return FailedCheck(
      "platform", "no Qt platform plugin for " + names + " in " + platform.pluginFolder,
      PluginPackageStep(wanted.empty() ? std::string() : wanted.front(), platform.pluginFolder));
}

DoctorCheck FolderCheck(const DataFacts& data) {
  // The write error is looked at before |exists|, so a folder that is missing and also cannot be
  // made counts as a failure.
  if (!data.writeError.empty()) {
    return FailedCheck("folder",
                       "the data folder " + data.folder + " is not writable: " + data.writeError,
                       "give it back to yourself: sudo chown \"$USER\": " + data.folder +
                           " (see who owns it: ls -ld " + data.folder + ")");
  }
  // A missing folder is normal before anything has been stored, so it passes.
  if (!data.exists) {
    return PassedCheck("folder",
                       "the data folder " + data.folder +
                           " does not exist yet; it is made when something is kept there");
  }
  return PassedCheck("folder", "the data folder " + data.folder + " is writable");
}

// |problem| outranks |missing|. A file that is not there passes, because |writer| names what will
// create it, and one that cannot be read is to be moved aside, not deleted.
DoctorCheck FileCheck(const char* name, const DataFacts& data, bool missing,
                      const std::string& problem, const char* writer) {
  const std::string path = data.folder + "/" + name;
  if (!problem.empty()) {
    return FailedCheck(
        name, path + " cannot be read: " + problem,
        "move it aside (mv " + path + " " + path + ".old); " + writer + " writes a new one");
  }
  if (missing) return PassedCheck(name, path + " is not there yet; " + writer + " writes it");
  return PassedCheck(name, path + " is read");
}

}  // namespace

// Each group of four bits is one decimal digit, and a leading zero is dropped: 0x0110 gives "1.10"
// and 0x1234 gives "12.34".
std::string ReleaseText(std::uint16_t release) {
  // Binary-coded decimal: two digits, a point, two digits.
  const auto digit = [release](int shift) {
    return static_cast<char>('0' + ((release >> shift) & 0xF));
  };
  std::string text;
  if (digit(12) != '0') text += digit(12);
  text += digit(8);
  text += '.';
  text += digit(4);
  text += digit(0);
  return text;
}

std::vector<AclEntry> ParseAccessAcl(std::span<const std::uint8_t> attribute) {
  // The size test has to come first, since first<4>() needs four bytes. The rest must divide into
  // whole entries: 44 bytes are a header and five entries, 45 are refused. Refused data gives an
  // empty list, which OpenPermission treats as having no ACL.
  if (attribute.size() < kAclHeaderSize ||
      (attribute.size() - kAclHeaderSize) % kAclEntrySize != 0 ||
      GetLittleEndian32(attribute.first<4>()) != kAclVersion)
    return {};
  std::vector<AclEntry> entries;
  for (std::size_t at = kAclHeaderSize; at < attribute.size(); at += kAclEntrySize) {
    const std::span<const std::uint8_t> entry = attribute.subspan(at, kAclEntrySize);
    entries.push_back({GetLittleEndian16(entry.subspan<0, 2>()),
                       GetLittleEndian16(entry.subspan<2, 2>()),
                       GetLittleEndian32(entry.subspan<4, 4>())});
  }
  return entries;
}

// Says by which rule the user may read and write the node, or nullopt when the bits do not allow
// it. The first class that matches the user decides, even if a later one would allow more.
std::optional<std::string> OpenPermission(const NodeFacts& node, const UserFacts& user) {
  if (user.id == 0) return "as root";
  const auto grants = [](unsigned permissions) { return (permissions & kReadWrite) == kReadWrite; };
  // Splits the mode into its three octal digits: 0640 gives 6 for the owner, 4 for the group and 0
  // for others, so only the owner has both bits.
  const unsigned ownerBits = (node.mode >> 6) & 7;
  const unsigned groupBits = (node.mode >> 3) & 7;
  const unsigned otherBits = node.mode & 7;
  // An owner without both bits is refused here, even when the group or everyone has them. ACL
  // entries are not consulted for the owner either.
  if (user.id == node.owner) {
    if (grants(ownerBits)) return "as its owner";
    return std::nullopt;
  }
  if (node.acl.empty()) {
    // Membership settles it: a member of the node's group is not passed on to the bits for others.
    if (InGroup(user, node.group)) {
      if (grants(groupBits)) return "through its group";
      return std::nullopt;
    }
    if (grants(otherBits)) return "as everyone may";
    return std::nullopt;
  }
  // With an ACL the mode's group bits are its mask; the entries decide (acl(5)'s algorithm).
  unsigned mask = 7;
  for (const AclEntry& entry : node.acl)
    if (entry.tag == AclEntry::kMask) mask = entry.permissions;
  for (const AclEntry& entry : node.acl) {
    if (entry.tag == AclEntry::kUser && entry.id == user.id) {
      // The mask limits what an entry gives: rw (6) under a read-only mask (4) leaves 4, which is
      // not enough. An entry for this user ends the search either way, before any group is looked
      // at.
      if (grants(entry.permissions & mask)) return "through the ACL entry for you";
      return std::nullopt;
    }
  }
  // Unlike the user entry, a group entry that is too weak does not end the search, as another
  // group may grant access. One entry has to hold both bits; read from one group and write from
  // another do not add up.
  bool inAnyGroup = false;
  for (const AclEntry& entry : node.acl) {
    const bool own = (entry.tag == AclEntry::kGroupObj && InGroup(user, node.group)) ||
                     (entry.tag == AclEntry::kGroup && InGroup(user, static_cast<gid_t>(entry.id)));
    if (!own) continue;
    inAnyGroup = true;
    if (grants(entry.permissions & mask)) {
      return entry.tag == AclEntry::kGroupObj
                 ? "through its group"
                 : "through the ACL entry for your group " + std::to_string(entry.id);
    }
  }
  // Being in a matching group that grants too little rules out the entry for others.
  if (inAnyGroup) return std::nullopt;
  for (const AclEntry& entry : node.acl)
    if (entry.tag == AclEntry::kOther && grants(entry.permissions)) return "as everyone may";
  return std::nullopt;
}

// The list is in the order of dependence: keyboard, node, rule, access, then other users of the
// node, followed by what concerns the window and its files. The checks pass nothing to each other;
// each works from |facts| alone, so a missing keyboard leads to skipped checks rather than an
// early end.
std::vector<DoctorCheck> Diagnose(const DoctorFacts& facts) {
  return {KeyboardCheck(facts),
          NodeCheck(facts),
          RuleCheck(facts),
          AccessCheck(facts),
          HolderCheck(facts),
          PlatformCheck(facts.platform),
          FolderCheck(facts.data),
          FileCheck("app.ini", facts.data, facts.data.settingsMissing, facts.data.settingsError,
                    "the layout dialog"),
          FileCheck("layout_config.bin", facts.data, facts.data.layoutMissing,
                    facts.data.layoutProblem, "a layout upload")};
}

bool AllPassed(const std::vector<DoctorCheck>& checks) {
  // Skipped checks do not count against the result, and an empty list passes.
  return std::none_of(checks.begin(), checks.end(),
                      [](const DoctorCheck& check) { return check.state == State::kFailed; });
}

}  // namespace quellmark::cli
