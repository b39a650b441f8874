// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "cli/DoctorChecks.h"
#include "cli/DoctorGathering.h"
#include "session/ProgramFolders.h"
#include "support/NodeNamedTransport.h"
#include "support/OtherProgramsTransfer.h"
#include "support/TempFolder.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {
namespace {

using cli::AclEntry;
using cli::DoctorCheck;
using cli::DoctorFacts;
using State = cli::DoctorCheck::State;
using ::testing::HasSubstr;

// The uid, and below it the group, are both 1000, and 104 is a second group of hers. Expected
// findings spell out 1000 and 104 as text, so a change here has to be made there too.
constexpr uid_t kAlice = 1000;
constexpr gid_t kAliceGroup = 1000;
constexpr gid_t kInput = 104;

// An interface with the keyboard's own vendor and product. The usage page and the number tell its
// interfaces apart, and the release can be changed to make a keyboard the program does not
// support.
HidInterfaceInfo Interface(std::string path, int number, std::uint16_t usagePage,
                           std::uint16_t release = kKeyboardRelease) {
  return {std::move(path), kKeyboardVendorId, kKeyboardProductId, release, usagePage, number};
}

// A keyboard at the seat of alice, who can open its command interface: every check passes.
DoctorFacts Healthy() {
  DoctorFacts facts;
  // Two interfaces of one keyboard and one device of another vendor. Commands go to the one with
  // usage page 0xFF00, which is vendor-defined, and not to the first in the list.
  facts.interfaces = {Interface("/dev/hidraw3", 0, 0x0001),
                      Interface("/dev/hidraw5", 2, 0xFF00),
                      {"/dev/hidraw1", 0x046d, 0xc52b, 0x1201, 0x0001, 0}};
  // Held apart from the list, so a test that empties or changes the interfaces has to reset or
  // replace this as well.
  facts.used = facts.interfaces[1];
  facts.user = {kAlice, "alice", {kAliceGroup, kInput}};
  facts.node.onFileSystem = true;
  facts.node.characterDevice = true;
  facts.node.mode = 0660;
  facts.node.ownerName = "root";
  facts.node.groupName = "root";
  // Permissions are the usual bits, so 6 is read and write. Alice is neither the owner nor in the
  // group root, and others get 0, so her own entry lets her in, as far as the mask of 6 allows.
  facts.node.acl = {{AclEntry::kUserObj, 6, 0},
                    {AclEntry::kUser, 6, kAlice},
                    {AclEntry::kGroupObj, 6, 0},
                    {AclEntry::kMask, 6, 0},
                    {AclEntry::kOther, 0, 0}};
  // The outcome of really opening the node, kept beside the permissions that explain it. A test
  // that takes the permissions away has to clear this too.
  facts.node.opened = true;
  facts.rule.name = "70-quellmark.rules";
  // The rule has several links: installed, the same as shipped, applied by udev, and the seat held
  // by this user. The tests below break them one at a time.
  facts.rule.installedAt = {"/usr/lib/udev/rules.d"};
  facts.rule.sameAsShipped = true;
  facts.rule.uaccessTag = true;
  facts.rule.seat = "seat0";
  facts.rule.seatActiveUser = kAlice;
  facts.holders.read = true;
  facts.platform.pluginFolder = "/usr/lib/qt6/plugins/platforms";
  // There is no wayland plugin, which is no fault until wayland is asked for. With libqxcb.so
  // gone, the offscreen plugin alone does not pass the check.
  facts.platform.pluginFiles = {"libqoffscreen.so", "libqxcb.so"};
  facts.data.folder = "/home/alice/.local/share/Quellmark";
  facts.data.exists = true;
  facts.data.settingsMissing = false;
  facts.data.layoutMissing = false;
  return facts;
}

// Returns a reference into the vector passed in, so that vector has to live as long as the result
// is used.
const DoctorCheck& Check(const std::vector<DoctorCheck>& checks, const std::string& name) {
  // Static, so that the reference returned for an unknown name stays valid. The caller then goes
  // on with a skipped check, and the recorded failure names the check that was not found.
  static const DoctorCheck none{"none", State::kSkipped, {}, {}};
  for (const DoctorCheck& check : checks)
    if (check.name == name) return check;
  ADD_FAILURE() << "no check " << name;
  return none;
}

TEST(DoctorChecksTest, AHealthyKeyboardPassesEveryCheckInOrder) {
  const std::vector<DoctorCheck> checks = cli::Diagnose(Healthy());
  std::vector<std::string> names;
  for (const DoctorCheck& check : checks) {
    names.push_back(check.name);
    EXPECT_EQ(check.state, State::kPassed) << check.name << ": " << check.finding;
    EXPECT_EQ(check.nextStep, "") << check.name;
  }
  // The order is part of what is tested, as the checks are printed in it.
  EXPECT_EQ(names,
            (std::vector<std::string>{"keyboard", "node", "rule", "access", "busy", "platform",
                                      "folder", "app.ini", "layout_config.bin"}));
  EXPECT_TRUE(cli::AllPassed(checks));
  // Release 0x0100 reads as 1.00. The command interface comes first and the keyboard's other one
  // after "also"; the device of the other vendor is left out.
  EXPECT_EQ(Check(checks, "keyboard").finding,
            "found a Quellmark keyboard (USB bcc4:1050, release 1.00): commands on /dev/hidraw5 "
            "(interface 2), a vendor-defined usage page; also /dev/hidraw3 (interface 0)");
  // Of the five ACL entries the finding shows the named user and the mask; those for owner, group
  // and others are not repeated after the mode.
  EXPECT_EQ(Check(checks, "node").finding,
            "/dev/hidraw5: owner root, group root, mode 0660, ACL: user 1000 (you) rw-, mask rw-");
  EXPECT_EQ(Check(checks, "access").finding,
            "you, alice (uid 1000), can open /dev/hidraw5 for reading and writing through the ACL "
            "entry for you");
}

// Each fault fails its own check with its own next step; the checks that need what is missing
// are skipped, and the others still run.
TEST(DoctorChecksTest, EachFaultFailsItsCheckWithItsNextStep) {
  struct Case {
    const char* what;
    std::function<void(DoctorFacts&)> fault;
    std::string failed;
    std::string finding;
    std::string nextStep;
    // Empty by default, so rows whose fault stops no other check can leave it out.
    std::vector<std::string> skipped = {};
  };
  // A missing or stale rule is a fault only where the node cannot be opened, so the rows on the
  // rule call this first. With mode 0600 and no ACL, nothing is left that would let alice in,
  // which agrees with EACCES.
  const auto denied = [](DoctorFacts& f) {
    f.node.opened = false;
    f.node.openErrno = EACCES;
    f.node.openError = "Permission denied";
    f.node.acl.clear();
    f.node.mode = 0600;
  };
  const Case cases[] = {
      {"no keyboard",
       [](DoctorFacts& f) {
         f.interfaces.resize(0);
         f.used.reset();
       },
       "keyboard",
       "no Quellmark keyboard (USB bcc4:1050, release 1.00) is present",
       "plug the keyboard in with its USB cable (or try another port or cable); 'lsusb -d "
       "bcc4:1050' lists it once the system sees it",
       {"node", "access", "busy"}},
      {"another release",
       [](DoctorFacts& f) {
         // Changes the keyboard's interfaces and leaves the other vendor's device alone. 0x0210 is
         // written as 2.10 in the finding, and no interface is left to use, hence the reset below.
         for (HidInterfaceInfo& info : f.interfaces)
           if (info.vendorId == kKeyboardVendorId) info.releaseNumber = 0x0210;
         f.used.reset();
       },
       "keyboard",
       "a Quellmark keyboard of release 2.10 is present; this program talks to "
       "release 1.00 only",
       "use the program made for that release of the keyboard",
       {"node", "access", "busy"}},
      {"no node",
       [](DoctorFacts& f) {
         // The text of the failed lookup is what makes the node count as not found; the flag
         // onFileSystem is left as it was.
         f.node.statError = "No such file or directory";
         f.node.opened = false;
       },
       "node",
       "/dev/hidraw5 cannot be found: No such file or directory",
       "unplug the keyboard and plug it in again",
       {"access", "busy"}},
      {"no rule, no access",
       [&](DoctorFacts& f) {
         denied(f);
         f.rule.installedAt.clear();
         f.rule.uaccessTag = false;
       },
       "rule", "70-quellmark.rules is not installed",
       "install the quellmark package, or copy its rule: sudo install -m 644 "
       "packaging/linux/70-quellmark.rules /etc/udev/rules.d/ && sudo udevadm control --reload "
       "&& sudo udevadm trigger --subsystem-match=hidraw --action=add"},
      // Without a keyboard the rule is still checked: the next plug-in needs it.
      {"no keyboard, no rule",
       [](DoctorFacts& f) {
         f.interfaces.resize(0);
         f.used.reset();
         f.rule.installedAt.clear();
       },
       "rule",
       "70-quellmark.rules is not installed",
       "install the quellmark package, or copy its rule: sudo install -m 644 "
       "packaging/linux/70-quellmark.rules /etc/udev/rules.d/ && sudo udevadm control --reload "
       "&& sudo udevadm trigger --subsystem-match=hidraw --action=add",
       {"node", "access", "busy"}},
      {"an old rule",
       [&](DoctorFacts& f) {
         denied(f);
         // With two copies the finding names the first folder. For udev, a file in
         // /etc/udev/rules.d overrides one of the same name under /usr/lib.
         f.rule.installedAt = {"/etc/udev/rules.d", "/usr/lib/udev/rules.d"};
         f.rule.sameAsShipped = false;
       },
       "rule",
       "70-quellmark.rules is in /etc/udev/rules.d, and differs from the rule of this version",
       "install the quellmark package, or copy its rule: sudo install -m 644 "
       "packaging/linux/70-quellmark.rules /etc/udev/rules.d/ && sudo udevadm control --reload "
       "&& sudo udevadm trigger --subsystem-match=hidraw --action=add"},
      {"rule not applied",
       [&](DoctorFacts& f) {
         denied(f);
         // The file is installed and current, yet its tag is missing on the node. Installing it
         // again would not help, so the next step triggers udev instead.
         f.rule.uaccessTag = false;
       },
       "rule",
       "70-quellmark.rules is in /usr/lib/udev/rules.d; udev has not applied it to /dev/hidraw5 "
       "(no uaccess tag)",
       "unplug the keyboard and plug it in again, or: sudo udevadm trigger --action=add "
       "/dev/hidraw5"},
      {"someone else at the seat",
       [&](DoctorFacts& f) {
         denied(f);
         // The tag is there, but the seat belongs to uid 1001 and not to 1000, so udev gave the
         // access to someone else.
         f.rule.seatActiveUser = 1001;
       },
       "rule",
       "70-quellmark.rules is in /usr/lib/udev/rules.d; udev gave /dev/hidraw5 to the user at "
       "seat0: uid 1001, not you",
       "log in at the keyboard's seat (seat0) and run it there, not only over SSH or as another "
       "user"},
      {"held by a transfer",
       [](DoctorFacts& f) {
         // The node can still be opened here; just the lock is taken. The pid turns up in the
         // finding and again in the kill command.
         f.holders.transfer = cli::LockHolder{4242, "quellmark"};
       },
       "busy",
       "/dev/hidraw5 is busy with a transfer: process 4242 (quellmark) holds its transfer lock",
       "wait for that transfer to end; only if the process hangs, end it: kill 4242"},
      {"no platform plugin", [](DoctorFacts& f) { f.platform.pluginFiles = {"libqoffscreen.so"}; },
       "platform", "no Qt platform plugin for xcb in /usr/lib/qt6/plugins/platforms",
       "install libqt6gui6 (it holds libqxcb.so in /usr/lib/qt6/plugins/platforms)"},
      {"no wayland plugin in a wayland session asking for it",
       [](DoctorFacts& f) {
         // The xcb plugin is still present, but it does not stand in for a platform asked for by
         // name. It is offered as the second way out in the next step.
         f.platform.requested = "wayland";
         f.platform.waylandSession = true;
       },
       "platform", "no Qt platform plugin for wayland in /usr/lib/qt6/plugins/platforms",
       "install qt6-wayland, or set QT_QPA_PLATFORM=xcb"},
      {"a folder of root's", [](DoctorFacts& f) { f.data.writeError = "Permission denied"; },
       "folder",
       "the data folder /home/alice/.local/share/Quellmark is not writable: Permission denied",
       "give it back to yourself: sudo chown \"$USER\": /home/alice/.local/share/Quellmark (see "
       "who owns it: ls -ld /home/alice/.local/share/Quellmark)"},
      {"a damaged layout_config.bin",
       [](DoctorFacts& f) { f.data.layoutProblem = "it is 12 bytes long"; }, "layout_config.bin",
       "/home/alice/.local/share/Quellmark/layout_config.bin cannot be read: it is 12 bytes long",
       "move it aside (mv /home/alice/.local/share/Quellmark/layout_config.bin "
       "/home/alice/.local/share/Quellmark/layout_config.bin.old); a layout upload writes a new "
       "one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from fresh healthy facts, so faults do not add up across rows.
    DoctorFacts facts = Healthy();
    c.fault(facts);
    const std::vector<DoctorCheck> checks = cli::Diagnose(facts);
    EXPECT_FALSE(cli::AllPassed(checks));
    const DoctorCheck& failed = Check(checks, c.failed);
    EXPECT_EQ(failed.state, State::kFailed);
    EXPECT_EQ(failed.finding, c.finding);
    EXPECT_EQ(failed.nextStep, c.nextStep);
    for (const std::string& name : c.skipped)
      EXPECT_EQ(Check(checks, name).state, State::kSkipped) << name;
    // The rule, the platform and the files do not depend on the keyboard.
    for (const char* independent : {"rule", "platform", "folder", "app.ini"}) {
      // Skips the check that the row itself makes fail. The others in this short list have to
      // pass, even with no keyboard present.
      if (c.failed != independent) {
        EXPECT_EQ(Check(checks, independent).state, State::kPassed) << independent;
      }
    }
  }
}

// A user who may open the node anyway (a group of their own, another rule) is not failed for
// a missing or stale rule; what the rule would give them is said all the same.
TEST(DoctorChecksTest, ARuleIsNoFaultWhereTheNodeOpensAnyway) {
  // Access moves from the ACL to the group: the mode is still 0660, and 104 is one of alice's
  // groups. The node still counts as opened from the healthy facts, which keeps the missing rule
  // from being a failure.
  DoctorFacts facts = Healthy();
  facts.rule.installedAt.clear();
  facts.node.acl.clear();
  facts.node.group = kInput;
  const std::vector<DoctorCheck> checks = cli::Diagnose(facts);
  EXPECT_TRUE(cli::AllPassed(checks));
  EXPECT_EQ(Check(checks, "rule").finding,
            "70-quellmark.rules is not installed, but you can open /dev/hidraw5 all the same");
  EXPECT_THAT(Check(checks, "access").finding, HasSubstr("through its group"));
}

// The virtual keyboard has no node: nothing to check there, and nothing failed.
TEST(DoctorChecksTest, AKeyboardWithoutANodeSkipsTheNodeChecks) {
  DoctorFacts facts = Healthy();
  // The path is no file, and the interface number is -1. The rule facts stay healthy, so the rule
  // is skipped because of this keyboard and not for want of facts.
  facts.interfaces = {
      {"virtual:quellmark", kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease, 0, -1}};
  facts.used = facts.interfaces[0];
  facts.node = {};
  const std::vector<DoctorCheck> checks = cli::Diagnose(facts);
  // A skipped check does not count against the whole: four are skipped here and the result is
  // still a pass.
  EXPECT_TRUE(cli::AllPassed(checks));
  for (const char* name : {"node", "rule", "access", "busy"}) {
    EXPECT_EQ(Check(checks, name).state, State::kSkipped) << name;
    EXPECT_EQ(Check(checks, name).finding,
              "not checked: the keyboard at virtual:quellmark has no device node (a virtual or "
              "replayed keyboard)");
  }
}

TEST(DoctorChecksTest, OpenPermissionFollowsTheOwnerTheAclAndTheMode) {
  const cli::UserFacts alice{kAlice, "alice", {kAliceGroup, kInput}};
  // The permission is the phrase that says which way in was found, or nothing where reading and
  // writing are not both granted.
  struct Case {
    const char* what;
    cli::NodeFacts node;
    cli::UserFacts user;
    std::optional<std::string> permission;
  };
  // Without an ACL argument the list stays empty, and the mode bits alone decide.
  const auto node = [](uid_t owner, gid_t group, mode_t mode, std::vector<AclEntry> acl = {}) {
    cli::NodeFacts facts;
    facts.owner = owner;
    facts.group = group;
    facts.mode = mode;
    facts.acl = std::move(acl);
    return facts;
  };
  // The first class that fits decides: root, owner, named user, groups, then everyone. Named users
  // and groups are cut by the mask: 6 under a mask of 4 leaves 4, which is reading alone, so that
  // row gives nothing. In the row for an ACL group, the owning group has 0, but the entry for 104
  // has 6 under a mask of 6, and that grants.
  const Case cases[] = {
      {"root", node(0, 0, 0000), {0, "root", {0}}, "as root"},
      {"owner", node(kAlice, 0, 0600), alice, "as its owner"},
      {"owner without write", node(kAlice, 0, 0400), alice, std::nullopt},
      // An owner is judged by the owner bits alone, whatever the group or others may.
      {"owner shut out", node(kAlice, kInput, 0066), alice, std::nullopt},
      {"group", node(0, kInput, 0660), alice, "through its group"},
      {"not in the group", node(0, 5, 0660), alice, std::nullopt},
      {"everyone", node(0, 5, 0666), alice, "as everyone may"},
      {"ACL user",
       node(0, 0, 0660,
            {{AclEntry::kUserObj, 6, 0},
             {AclEntry::kUser, 6, kAlice},
             {AclEntry::kGroupObj, 6, 0},
             {AclEntry::kMask, 6, 0},
             {AclEntry::kOther, 0, 0}}),
       alice, "through the ACL entry for you"},
      {"ACL user under a read-only mask",
       node(0, 0, 0640,
            {{AclEntry::kUserObj, 6, 0},
             {AclEntry::kUser, 6, kAlice},
             {AclEntry::kGroupObj, 6, 0},
             {AclEntry::kMask, 4, 0},
             {AclEntry::kOther, 0, 0}}),
       alice, std::nullopt},
      {"ACL group",
       node(0, 0, 0660,
            {{AclEntry::kUserObj, 6, 0},
             {AclEntry::kGroupObj, 0, 0},
             {AclEntry::kGroup, 6, kInput},
             {AclEntry::kMask, 6, 0},
             {AclEntry::kOther, 0, 0}}),
       alice, "through the ACL entry for your group 104"},
      // A matching group entry that does not grant shuts out the others' bits.
      {"ACL group denies before others",
       node(0, kInput, 0606,
            {{AclEntry::kUserObj, 6, 0},
             {AclEntry::kGroupObj, 0, 0},
             {AclEntry::kMask, 6, 0},
             {AclEntry::kOther, 6, 0}}),
       alice, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cli::OpenPermission(c.node, c.user), c.permission) << c.what;
}

TEST(DoctorChecksTest, AccessAclIsReadAsTheKernelStoresIt) {
  // A header of four bytes, then eight for each entry: two for the tag, two for the permissions
  // and four for the id, low byte first. So 0xE8 0x03 0 0 is 0x3E8, or 1000. Three entries make 4
  // + 3 * 8 = 28 bytes.
  const std::vector<std::uint8_t> stored = {
      2,    0, 0, 0,                          // version
      0x01, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // user::rw-
      0x02, 0, 6, 0, 0xE8, 0x03, 0,    0,     // user:1000:rw-
      0x10, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // mask::rw-
  };
  // Entries that name no user or group keep the stored id 0xFFFFFFFF; it is not turned into 0,
  // which would be root.
  EXPECT_EQ(cli::ParseAccessAcl(stored), (std::vector<AclEntry>{{AclEntry::kUserObj, 6, 0xFFFFFFFF},
                                                                {AclEntry::kUser, 6, 1000},
                                                                {AclEntry::kMask, 6, 0xFFFFFFFF}}));
  std::vector<std::uint8_t> otherVersion = stored;
  otherVersion[0] = 1;
  // Leaves 25 of 28 bytes, so the last entry has 5 of its 8. The whole list is then refused, and
  // the two complete entries before it are not returned.
  const std::vector<std::uint8_t> torn(stored.begin(), stored.end() - 3);
  for (const std::vector<std::uint8_t>& bad : {otherVersion, torn, std::vector<std::uint8_t>{}})
    EXPECT_TRUE(cli::ParseAccessAcl(bad).empty());
}

// Only an exclusive flock is a transfer; shared ones are exchanges, waiters are nobody's.
TEST(DoctorChecksTest, ExclusiveAndSharedFlocksAreToldApart) {
  // Device 0:5 and inode 1107, which the lines below write as 00:05:1107. All three parts have to
  // match.
  const LockedFile node{0, 5, 1107};
  // Two shared locks on the node, by 300 and 301, are what counts here. The exclusive one of 4242
  // is on inode 999, the one of 77 is a POSIX lock, and the arrow marks 500 as waiting for a lock
  // it does not hold.
  const std::string locks =
      "1: FLOCK  ADVISORY  READ  300 00:05:1107 0 EOF\n"
      "2: FLOCK  ADVISORY  WRITE 4242 00:05:999 0 EOF\n"
      "3: POSIX  ADVISORY  WRITE 77 00:05:1107 0 EOF\n"
      "4: FLOCK  ADVISORY  READ  301 00:05:1107 0 EOF\n"
      "4: -> FLOCK  ADVISORY  WRITE 500 00:05:1107 0 EOF\n";
  EXPECT_EQ(cli::ExclusiveFlockHolderIn(locks, node), std::nullopt);
  EXPECT_EQ(cli::SharedFlockHoldersIn(locks, node), (std::vector<pid_t>{300, 301}));
  // One granted exclusive lock on the right inode is enough to give a holder, with the shared ones
  // still listed.
  const std::string held = locks + "5: FLOCK  ADVISORY  WRITE 4243 00:05:1107 0 EOF\n";
  EXPECT_EQ(cli::ExclusiveFlockHolderIn(held, node), 4243);
}

TEST(DoctorChecksTest, TheSeatsActiveUserIsReadFromLogindsState) {
  // ACTIVE holds a session name and ACTIVE_UID the user, so the key has to match in full and not
  // by its beginning.
  EXPECT_EQ(cli::ActiveUserOfSeat("# comment\nIS_SEAT0=1\nACTIVE=c2\nACTIVE_UID=1000\n"), 1000u);
  EXPECT_EQ(cli::ActiveUserOfSeat("IS_SEAT0=1\nCAN_GRAPHICAL=1\n"), std::nullopt);
  // An empty value and one with a letter after its digits are both refused; 10x must not be read
  // as user 10.
  EXPECT_EQ(cli::ActiveUserOfSeat("ACTIVE_UID=\nACTIVE_UID=10x\n"), std::nullopt);
}

// The release is binary-coded decimal: each hex digit is a decimal one. 0x0210 gives 02 and 10, so
// "2.10": the leading zero goes before the point, and both digits stay after it.
TEST(DoctorChecksTest, ReleasesAreWrittenAsUsbWritesThem) {
  EXPECT_EQ(cli::ReleaseText(0x0100), "1.00");
  EXPECT_EQ(cli::ReleaseText(0x0210), "2.10");
  EXPECT_EQ(cli::ReleaseText(0x1234), "12.34");
}

// The whole command on a test keyboard whose node is a file of the test's own, with rule,
// seat and plugin folders of its own.
class DoctorCliTest : public ::testing::Test {
 protected:
  // The node is an ordinary file with a device's name, which real locks and permissions work on.
  // The seats folder stays empty, so no user at a seat is known. The plugin folder gets xcb,
  // offscreen and wayland, and the test of a failing platform has to remove all three.
  void SetUp() override {
    node = files.Write("hidraw7", {}).string();
    std::filesystem::create_directories(places / "rules");
    std::filesystem::create_directories(places / "seats");
    std::filesystem::create_directories(places / "platforms");
    files.Write("places/platforms/libqxcb.so", {});
    files.Write("places/platforms/libqoffscreen.so", {});
    files.Write("places/platforms/libqwayland-generic.so", {});
  }

  // Everything but the lock list points into the test's own folder. The real /proc/locks is needed
  // because the tests take real locks on the node. The system's udev is not asked, as the node is
  // no device it knows.
  cli::DoctorPlaces Places() const {
    cli::DoctorPlaces p;
    p.ruleFolders = {(places / "rules").string()};
    p.procLocks = "/proc/locks";
    p.seats = (places / "seats").string();
    p.pluginFolder = (places / "platforms").string();
    p.askUdev = false;
    return p;
  }

  void InstallRule(std::string_view text) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a command reads the rule.
    std::ofstream(places / "rules" / cli::kUdevRuleName, std::ios::binary) << text;
  }

  CliRun Doctor(const std::vector<std::string>& args) {
    // Lets the virtual keyboard appear under the path of the test's file, so that the node checks
    // have something to look at. A local is enough, since the command is over when RunCli returns.
    NodeNamedTransport named(transport, node);
    const QString folder = QString::fromStdString(data.path().string());
    // The callback points the context at the test's folders, so the settings and layout of the
    // person running the tests play no part.
    return RunCli(args, &named, {}, [&](cli::CliContext& context) {
      context.folders = ProgramFolders{folder, folder};
      context.doctorPlaces = Places();
    });
  }

  // Returned by value, because the parsed document it comes from ends with this function.
  nlohmann::json CheckNamed(const CliRun& run, const std::string& name) {
    const nlohmann::json parsed = nlohmann::json::parse(run.out);
    for (const nlohmann::json& check : parsed["checks"])
      if (check["check"] == name) return check;
    ADD_FAILURE() << "no check " << name;
    // A null value: looking up a key in it gives null again, so the caller's comparison fails
    // instead of stopping the test program.
    return {};
  }

  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  TempFolder files;
  TempFolder data;
  // Built from the folder above, which therefore has to be declared first.
  std::filesystem::path places = files / "places";
  std::string node;
};

TEST_F(DoctorCliTest, EveryCheckALineWithItsMarkAndTheJsonSaysTheSame) {
  // With the shipped text installed, the rule counts as current, and what is left to say is that
  // udev does not know this file.
  InstallRule(cli::ShippedUdevRule());
  const CliRun text = Doctor({"doctor"});
  EXPECT_EQ(text.status, cli::kExitOk) << text.out;
  EXPECT_THAT(text.out, ::testing::StartsWith("\u2714 keyboard: found a Quellmark keyboard"));
  EXPECT_THAT(text.out, HasSubstr("\n\u2714 rule: 70-quellmark.rules is in " +
                                  (places / "rules").string() + "; udev has no entry for " + node +
                                  ", but you can open it all the same\n"));
  EXPECT_THAT(text.out, HasSubstr("\n\u2714 busy: no transfer holds " + node + "\n"));
  // A layout file that does not exist yet passes, unlike one that cannot be read.
  EXPECT_THAT(text.out, HasSubstr("\n\u2714 layout_config.bin: " + data.path().string() +
                                  "/layout_config.bin is not there yet; a layout upload writes "
                                  "it\n"));
  // One line for each of the nine checks; a next step would add to that, and a passed check has
  // none.
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 9);
  // The doctor looks at the keyboard without sending it a report.
  EXPECT_EQ(keyboard.ReceivedReports().size(), 0u);

  const CliRun json = Doctor({"doctor", "--json"});
  EXPECT_EQ(json.status, cli::kExitOk);
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["passed"], true);
  EXPECT_EQ(parsed["checks"].size(), 9u);
  EXPECT_EQ(CheckNamed(json, "node")["result"], "passed");
  // The key is left out for a passed check, not set to an empty string.
  EXPECT_FALSE(CheckNamed(json, "node").contains("next"));
}

// A transfer of another process holds the node: its pid and program are named; a shared lock
// (an exchange) is no fault.
TEST_F(DoctorCliTest, ATransferHoldingTheNodeIsNamedByPidAndProgram) {
  InstallRule(cli::ShippedUdevRule());
  // The name is read from the kernel, which cuts long ones to 15 characters. Taking it from the
  // program's path could differ from what the finding shows.
  std::ifstream commFile("/proc/self/comm");
  std::string program;
  std::getline(commFile, program);
  const std::string self = "process " + std::to_string(::getpid()) + " (" + program + ")";
  {
    // The braces end this lock before the shared one is tried below; while it is held, that flock
    // would be refused.
    const testing::OtherProgramsTransfer transfer(node);
    // Without the lock, the findings below would say nothing about a transfer, so the test stops
    // here.
    ASSERT_TRUE(transfer.Holds());
    const CliRun run = Doctor({"doctor", "--json"});
    EXPECT_EQ(run.status, cli::kExitFailure);
    const nlohmann::json busy = CheckNamed(run, "busy");
    EXPECT_EQ(busy["result"], "failed");
    EXPECT_EQ(busy["finding"],
              node + " is busy with a transfer: " + self + " holds its transfer lock");
    EXPECT_EQ(busy["next"],
              "wait for that transfer to end; only if the process hangs, end it: "
              "kill " +
                  std::to_string(::getpid()));
  }
  const int shared = ::open(node.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(shared, 0);
  // Does not wait: if an exclusive lock were still there, the test would fail at once and not
  // hang.
  ASSERT_EQ(::flock(shared, LOCK_SH | LOCK_NB), 0);
  // Has to come before the close that follows, because closing the descriptor gives up the shared
  // lock.
  const CliRun run = Doctor({"doctor", "--json"});
  ::close(shared);
  EXPECT_EQ(run.status, cli::kExitOk);
  EXPECT_EQ(CheckNamed(run, "busy")["finding"],
            "no transfer holds " + node + "; exchanging with it: " + self);
}

// A damaged app.ini and a stale rule are found on disk, and a missing plugin in its folder.
TEST_F(DoctorCliTest, WhatIsOnDiskIsReadAsItIs) {
  // Differs from the shipped text, but the user can open the node, so the finding says both.
  InstallRule("# an older rule\n");
  // Twelve bytes of zero, which are not a layout: the file is there and is reported as unreadable,
  // not as missing.
  data.Write("layout_config.bin", std::vector<std::uint8_t>(12, 0));
  // All three plugins go, so the check fails whichever of these platforms is wanted.
  std::filesystem::remove(places / "platforms" / "libqxcb.so");
  std::filesystem::remove(places / "platforms" / "libqwayland-generic.so");
  std::filesystem::remove(places / "platforms" / "libqoffscreen.so");
  const CliRun run = Doctor({"doctor", "--json"});
  EXPECT_EQ(run.status, cli::kExitFailure);
  EXPECT_EQ(CheckNamed(run, "rule")["finding"],
            "70-quellmark.rules is in " + (places / "rules").string() +
                ", and differs from the rule of this version; you can open " + node +
                " all the same");
  EXPECT_EQ(CheckNamed(run, "platform")["result"], "failed");
  EXPECT_EQ(CheckNamed(run, "layout_config.bin")["result"], "failed");
  // Only the beginning is compared; the reason after it is left open.
  EXPECT_THAT(CheckNamed(run, "layout_config.bin")["finding"].get<std::string>(),
              ::testing::StartsWith((data / "layout_config.bin").string() + " cannot be read: "));
}

// A node this user may not open: run as an ordinary user (a child dropping root's rights where
// the tests run as root), with the rule missing, then installed, then applied to someone else's
// seat.
TEST_F(DoctorCliTest, ANodeOthersOwnIsExplainedWithTheNextStep) {
  // An unprivileged user for the child. The folders are opened to everyone so that it can still
  // reach the rules, the data and the node's path, while mode 0600 shuts the node itself to
  // everyone but its owner.
  constexpr uid_t kNobody = 65534;
  ::chmod(files.path().c_str(), 0755);
  ::chmod(places.c_str(), 0755);
  ::chmod(node.c_str(), 0600);
  ::chmod(data.path().c_str(), 0755);
  if (::getuid() == 0) {
    ASSERT_EQ(::chown(node.c_str(), 0, 0), 0);
  }
  struct Case {
    const char* what;
    bool rule;
    std::string nextStep;
  };
  const Case cases[] = {
      {"no rule", false, "install the quellmark package"},
      {"the rule", true, "give yourself the node until it is replugged: sudo setfacl -m u:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what an earlier row installed. In the first row there is nothing to remove, which is
    // no error.
    std::filesystem::remove(places / "rules" / cli::kUdevRuleName);
    if (c.rule) InstallRule(cli::ShippedUdevRule());
    // The child has its own copy of memory, so its result has to come back through a pipe, and the
    // checks are made in the parent.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Rights given up with setuid cannot be taken back, so a child gives them up and the test
    // process keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      // The group goes first, since setgid would be refused once root is given up. Exit code 3
      // tells the parent that the rights could not be dropped, and the test is then skipped.
      if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
      const CliRun run = Doctor({"doctor", "--json"});
      // The exit status goes on the first line and the JSON after it, for the parent to take
      // apart.
      const std::string out = std::to_string(run.status) + "\n" + run.out;
      // A partial write counts as failed and ends the child with 4. It leaves through _exit, so no
      // destructors of the fixture run in it and the folders stay for the parent.
      const bool written =
          ::write(pipeEnds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
      ::_exit(written ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    // Reads to the end before waiting for the child: output larger than the pipe's buffer would
    // otherwise block the child while the parent waits for it. The end comes because the parent
    // has closed its own writing end.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot drop root's rights";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    const std::size_t firstLine = out.find('\n');
    EXPECT_EQ(out.substr(0, firstLine), std::to_string(cli::kExitFailure));
    // The 0 is a filler, as CheckNamed reads the output alone; the child's real status was
    // compared just above.
    const CliRun run{0, out.substr(firstLine + 1), ""};
    const nlohmann::json access = CheckNamed(run, "access");
    EXPECT_EQ(access["result"], "failed");
    // The beginning names the user, who depends on how the tests are run, so the end is compared.
    EXPECT_THAT(access["finding"].get<std::string>(),
                ::testing::EndsWith("cannot open " + node + ": Permission denied"));
    EXPECT_THAT(access["next"].get<std::string>(), ::testing::StartsWith(c.nextStep));
    EXPECT_EQ(CheckNamed(run, "node")["finding"],
              node + ": owner root, group root, mode 0600, no ACL entries; not a device node");
    // The rule fails in both rows, because the node stays shut: once for want of the file, and
    // once although the shipped one is installed.
    EXPECT_EQ(CheckNamed(run, "rule")["result"], "failed");
  }
}

TEST_F(DoctorCliTest, TheVirtualKeyboardPassesWithoutANode) {
  const QString folder = QString::fromStdString(data.path().string());
  // No transport is passed, so the option has to supply the keyboard. The folders are still the
  // test's own.
  const CliRun run = RunCli({"--virtual-keyboard", "doctor"}, nullptr, {}, [&](cli::CliContext& c) {
    c.folders = ProgramFolders{folder, folder};
    c.doctorPlaces = Places();
  });
  EXPECT_EQ(run.status, cli::kExitOk) << run.out;
  // A skipped check starts with a dash instead of the tick, and the exit status is still ok.
  EXPECT_THAT(run.out, HasSubstr("\n- node: not checked: the keyboard at "));
}

}  // namespace
}  // namespace quellmark::testing
