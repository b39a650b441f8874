// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/HidTransport.h"

namespace quellmark::cli {

// What "doctor" looks at, gathered once, so that every judgement on it is a pure function.

// One entry of a node's access ACL, as the kernel stores it (the tags of acl(5)).
struct AclEntry {
  enum Tag : std::uint16_t {
    kUserObj = 0x01,
    kUser = 0x02,
    kGroupObj = 0x04,
    kGroup = 0x08,
    kMask = 0x10,
    kOther = 0x20,
  };
  std::uint16_t tag = 0;
  std::uint16_t permissions = 0;  // 4 read, 2 write, 1 execute
  std::uint32_t id = 0;           // the user or group of kUser and kGroup
  bool operator==(const AclEntry&) const = default;
};

// Who runs the doctor.
struct UserFacts {
  uid_t id = 0;
  std::string name;
  std::vector<gid_t> groups;  // the primary group and the supplementary ones
};

// The command interface's node on the file system.
struct NodeFacts {
  bool onFileSystem = false;  // false: a keyboard without a node (the virtual one, a replay)
  std::string statError;      // empty: it exists
  bool characterDevice = false;
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;  // the permission bits
  std::string ownerName;
  std::string groupName;
  std::vector<AclEntry> acl;  // empty: none beyond the mode bits
  // Whether this process could open it for reading and writing, and the reason when not.
  bool opened = false;
  int openErrno = 0;
  std::string openError;
};

// The udev rule that grants the user at the seat access to the node.
struct RuleFacts {
  std::string name;                      // the rule file's name
  std::vector<std::string> installedAt;  // where it is, the one udev reads first
  bool sameAsShipped = false;            // the one read first is this version's rule
  // What udev's database says of the node: nullopt when it has no entry for it.
  std::optional<bool> uaccessTag;
  std::string seat;                     // the node's seat ("seat0" unless udev says another)
  std::optional<uid_t> seatActiveUser;  // whose session is active at that seat, when known
};

// A lock on the node, and the process holding it.
struct LockHolder {
  pid_t pid = 0;
  std::string program;  // its name, as the kernel keeps it; empty when it cannot be read
};

struct HolderFacts {
  bool read = false;                   // /proc/locks could be read
  std::optional<LockHolder> transfer;  // an exclusive flock: a transfer under way
  std::vector<LockHolder> sharing;     // shared flocks: exchanges that do not stop a transfer
};

// The window's Qt platform plugin.
struct PlatformFacts {
  std::string requested;  // QT_QPA_PLATFORM; empty when unset
  bool waylandSession = false;
  std::string pluginFolder;              // where Qt looks for its platform plugins
  std::vector<std::string> pluginFiles;  // the files there
};

// The per-user data folder and the files the programs keep there.
struct DataFacts {
  std::string folder;
  bool exists = false;
  std::string writeError;  // empty: a file could be made there (or, missing, where it would go)
  bool settingsMissing = true;
  std::string settingsError;  // app.ini exists and could not be read
  bool layoutMissing = true;
  std::string layoutProblem;  // layout_config.bin exists and is unreadable or damaged
};

// Where "doctor" looks on this system; tests put folders of their own in.
struct DoctorPlaces {
  // udev's rule folders, the one whose file of a name wins first.
  std::vector<std::string> ruleFolders = {"/etc/udev/rules.d", "/run/udev/rules.d",
                                          "/usr/local/lib/udev/rules.d", "/usr/lib/udev/rules.d",
                                          "/lib/udev/rules.d"};
  std::string procLocks = "/proc/locks";
  // systemd-logind's state of each seat (ACTIVE_UID=...).
  std::string seats = "/run/systemd/seats";
  // Where Qt's platform plugins are; empty: where this Qt looks.
  std::string pluginFolder;
  // Whether udev's database is asked about the node (tests whose nodes are files say no).
  bool askUdev = true;
};

struct DoctorFacts {
  // Every HID interface the system lists, in its order.
  std::vector<HidInterfaceInfo> interfaces;
  // What --device names; empty: the first keyboard.
  std::string chosenPath;
  // The interface the commands use; nullopt when there is none. The facts below are of it.
  std::optional<HidInterfaceInfo> used;
  UserFacts user;
  NodeFacts node;
  RuleFacts rule;
  HolderFacts holders;
  PlatformFacts platform;
  DataFacts data;
};

}  // namespace quellmark::cli
