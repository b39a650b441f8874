// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DoctorGathering.h"

#include "device/NodeLock.h"

#include <fcntl.h>
#include <grp.h>
#include <libudev.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "cli/DoctorChecks.h"
#include "cli/ShippedUdevRule.h"
#include "layout/LastLayoutConfig.h"

namespace quellmark::cli {
namespace {

// Far beyond a busy machine's /proc/locks, a rule file or a seat's state.
constexpr std::streamsize kTextLimit = 1 << 20;

// Reads with one call of at most kTextLimit bytes instead of asking for the size first, since
// files under /proc report a size of 0. A longer file is cut at the limit without notice. nullopt
// means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<std::size_t>(kTextLimit), '\0');
  in.read(text.data(), kTextLimit);
  // A read that ends before the limit sets the stream's fail bit, which is the normal case here;
  // gcount() tells how much of the buffer is text.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// The lines of |procLocks| whose lock is of |access| ("READ" or "WRITE").
UserFacts ThisUser() {
  UserFacts user;
  user.id = ::getuid();
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 with a null result for an id that has no entry, so both are tested. The
  // name then stays empty and the id still stands.
  if (::getpwuid_r(user.id, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    user.name = found->pw_name;
  user.groups.push_back(::getgid());
  // Asked with size 0, getgroups only returns the count, which sizes the buffer for the second
  // call. If that second call fails, the primary group pushed above is still there. The primary
  // group may be listed twice.
  const int count = ::getgroups(0, nullptr);
  if (count > 0) {
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int read = ::getgroups(count, groups.data());
    if (read > 0) user.groups.insert(user.groups.end(), groups.begin(), groups.begin() + read);
  }
  return user;
}

// The name is copied into the returned string before |buffer|, which the entry points into, goes
// away. Empty when the id has no entry or its record does not fit the buffer.
std::string UserName(uid_t id) {
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(id, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->pw_name;
  return {};
}

std::string GroupName(gid_t id) {
  std::array<char, 4096> buffer{};
  group entry{};
  group* found = nullptr;
  if (::getgrgid_r(id, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->gr_name;
  return {};
}

// Fills |*status| for the caller as well, which needs the device and inode numbers from it; they
// are valid only when statError comes back empty. A failure to open is a finding of its own and
// leaves the other facts in place.
NodeFacts LookAtNode(const std::string& path, struct stat* status) {
  NodeFacts node;
  node.onFileSystem = true;
  if (::stat(path.c_str(), status) != 0) {
    node.statError = std::generic_category().message(errno);
    return node;
  }
  node.characterDevice = S_ISCHR(status->st_mode);
  node.owner = status->st_uid;
  node.group = status->st_gid;
  // Drops the file type and keeps the permission, setuid, setgid and sticky bits: a character
  // device's 0020660 becomes 0660.
  node.mode = status->st_mode & 07777;
  node.ownerName = UserName(node.owner);
  node.groupName = GroupName(node.group);
  // Room for the 4-byte version and 127 entries of 8 bytes. A node without the attribute, or with
  // a longer one, makes getxattr return -1, and the list stays empty.
  std::array<std::uint8_t, 1024> acl{};
  const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size());
  if (size > 0) node.acl = ParseAccessAcl(std::span(acl.data(), static_cast<std::size_t>(size)));
  // Opened as the link does, and closed at once: nothing is read or written.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd >= 0) {
    node.opened = true;
    ::close(fd);
  } else {
    // Saved before any other call can change errno; the number is for judging the cause, the text
    // for showing it.
    node.openErrno = errno;
    node.openError = std::generic_category().message(errno);
  }
  return node;
}

// One deleter with an overload for each handle type, so both can be held in a unique_ptr. In
// AskUdev the device is declared after the context and is therefore released before it.
struct UdevDeleter {
  void operator()(udev* handle) const { udev_unref(handle); }
  void operator()(udev_device* device) const { udev_device_unref(device); }
};

// The uaccess tag and the seat of the character device |number|, from udev's database.
void AskUdev(dev_t number, RuleFacts& rule) {
  const std::unique_ptr<udev, UdevDeleter> handle(udev_new());
  if (!handle) return;
  const std::unique_ptr<udev_device, UdevDeleter> device(
      udev_device_new_from_devnum(handle.get(), 'c', number));
  // Returning here leaves uaccessTag at nullopt, "udev has no entry", which is a different finding
  // from false, "udev knows the node and did not tag it".
  if (!device || udev_device_get_is_initialized(device.get()) <= 0) return;
  rule.uaccessTag = udev_device_has_tag(device.get(), "uaccess") > 0;
  if (const char* seat = udev_device_get_property_value(device.get(), "ID_SEAT")) rule.seat = seat;
}

// Walks the folders in udev's order of precedence, so the first entry of installedAt is the file
// udev reads. The seat set here is a default that AskUdev may replace, so this has to run before
// it.
RuleFacts LookAtRule(const DoctorPlaces& places) {
  RuleFacts rule;
  rule.name = kUdevRuleName;
  rule.seat = "seat0";
  std::vector<std::filesystem::path> seen;
  for (const std::string& folder : places.ruleFolders) {
    const std::filesystem::path file = std::filesystem::path(folder) / rule.name;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) continue;
    // /lib is /usr/lib on a merged system: one file, named once.
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (std::find(seen.begin(), seen.end(), real) != seen.end()) continue;
    seen.push_back(real);
    rule.installedAt.push_back(folder);
    // Tested right after the first hit, so only the file that takes effect is compared, byte for
    // byte. An unreadable file gives nullopt, which never equals the shipped text.
    if (rule.installedAt.size() == 1) rule.sameAsShipped = ReadText(file) == ShippedUdevRule();
  }
  return rule;
}

// /proc/locks names a file by the major and minor number of its file system's device and its
// inode. That is why st_dev is used here, while AskUdev gets st_rdev, the number of the device the
// node stands for.
HolderFacts LookAtLocks(const std::string& procLocks, const struct stat& status) {
  HolderFacts holders;
  const std::optional<std::string> text = ReadText(procLocks);
  if (!text) return holders;
  // Set even when no lock is found, to tell "nobody holds it" from "could not look".
  holders.read = true;
  const LockedFile file{major(status.st_dev), minor(status.st_dev), status.st_ino};
  if (const std::optional<pid_t> pid = ExclusiveFlockHolderIn(*text, file))
    holders.transfer = LockHolder{*pid, HolderOf(*pid).program};
  for (const pid_t pid : SharedFlockHoldersIn(*text, file))
    holders.sharing.push_back({pid, HolderOf(pid).program});
  return holders;
}

PlatformFacts LookAtPlatform(const DoctorPlaces& places) {
  PlatformFacts platform;
  platform.requested = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
  platform.waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  platform.pluginFolder =
      places.pluginFolder.empty()
          ? (QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
                .toStdString()
          : places.pluginFolder;
  std::error_code error;
  // With the error code a missing folder gives an empty range instead of an exception, so the list
  // of files stays empty.
  for (const auto& entry : std::filesystem::directory_iterator(platform.pluginFolder, error))
    platform.pluginFiles.push_back(entry.path().filename().string());
  // A directory is listed in no particular order; sorting keeps the output the same from run to
  // run.
  std::sort(platform.pluginFiles.begin(), platform.pluginFiles.end());
  return platform;
}

// Whether files can be made in |folder|, or, while it does not exist, in the nearest folder
// above it that does, where it would be made.
std::string WriteErrorOf(std::filesystem::path folder) {
  // Climbs until something exists: for /a/b/c with only /a there, /a is tested. The root is its
  // own parent and a bare relative name has none, so both end the loop.
  std::error_code error;
  while (!std::filesystem::exists(folder, error) && folder.has_parent_path() &&
         folder != folder.parent_path())
    folder = folder.parent_path();
  // Making a file takes write and search permission on the folder, hence both bits.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return folder.string() + ": " + std::generic_category().message(errno);
  return {};
}

DataFacts LookAtData(const std::string& folder) {
  DataFacts data;
  data.folder = folder;
  std::error_code error;
  data.exists = std::filesystem::is_directory(folder, error);
  data.writeError = WriteErrorOf(folder);
  const LastLayoutConfig last = ReadLastLayoutConfig(QString::fromStdString(folder), false);
  data.settingsMissing =
      !std::filesystem::exists(std::filesystem::path(folder) / kAppIniFileName, error);
  data.settingsError = last.settingsError.toStdString();
  data.layoutMissing = last.fileMissing;
  data.layoutProblem = last.problem.English();
  return data;
}

}  // namespace

std::string_view ShippedUdevRule() {
  return kShippedUdevRule;
}

// The first exclusive entry is enough, as flock grants an exclusive lock to one holder at a time.
std::optional<pid_t> ExclusiveFlockHolderIn(std::string_view procLocks, const LockedFile& file) {
  for (const FlockHolding& holding : FlockHoldingsIn(procLocks, file))
    if (holding.exclusive) return holding.pid;
  return std::nullopt;
}

std::vector<pid_t> SharedFlockHoldersIn(std::string_view procLocks, const LockedFile& file) {
  std::vector<pid_t> holders;
  for (const FlockHolding& holding : FlockHoldingsIn(procLocks, file))
    if (!holding.exclusive) holders.push_back(holding.pid);
  return holders;
}

std::optional<uid_t> ActiveUserOfSeat(std::string_view seatFile) {
  std::istringstream lines{std::string(seatFile)};
  for (std::string line; std::getline(lines, line);) {
    constexpr std::string_view kKey = "ACTIVE_UID=";
    if (!line.starts_with(kKey)) continue;
    uid_t id = 0;
    const char* begin = line.data() + kKey.size();
    const char* end = line.data() + line.size();
    const auto [stop, failure] = std::from_chars(begin, end, id);
    // The whole rest of the line has to be a number: "ACTIVE_UID=1000" gives 1000, while
    // "ACTIVE_UID=" and "ACTIVE_UID=1000x" are passed over and the search goes on.
    if (failure == std::errc() && stop == end && begin != end) return id;
  }
  return std::nullopt;
}

DoctorFacts GatherDoctorFacts(HidTransport& transport, const std::string& chosenPath,
                              const std::string& dataFolder, const DoctorPlaces& places) {
  DoctorFacts facts;
  facts.interfaces = transport.Enumerate();
  facts.chosenPath = chosenPath;
  facts.user = ThisUser();
  for (const HidInterfaceInfo& info : facts.interfaces) {
    // A chosen path must also belong to a keyboard interface. When it does not, |used| stays
    // empty, and no other keyboard is taken in its place.
    if (IsKeyboard(info) && (chosenPath.empty() || info.path == chosenPath)) {
      facts.used = info;
      break;
    }
  }
  facts.rule = LookAtRule(places);
  if (facts.used && NodeLock::Guards(facts.used->path)) {
    struct stat status {};
    facts.node = LookAtNode(facts.used->path, &status);
    // Without a successful stat |status| holds no numbers to look up in udev's database or in the
    // lock table.
    if (facts.node.statError.empty()) {
      if (places.askUdev && facts.node.characterDevice) AskUdev(status.st_rdev, facts.rule);
      facts.holders = LookAtLocks(places.procLocks, status);
    }
    // Read after AskUdev, which may have named another seat; for "seat0" the file is
    // /run/systemd/seats/seat0 by default.
    if (const std::optional<std::string> seat = ReadText(places.seats + "/" + facts.rule.seat))
      facts.rule.seatActiveUser = ActiveUserOfSeat(*seat);
  }
  facts.platform = LookAtPlatform(places);
  facts.data = LookAtData(dataFolder);
  return facts;
}

}  // namespace quellmark::cli
