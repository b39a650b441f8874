#include "update/KeyboardTransferLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <system_error>

#include <QString>

#include "update/UpdateLog.h"

namespace quellmark {
namespace {

std::optional<pid_t> ReadHolder(int fd) {
  std::array<char, 32> text{};
  const ssize_t count = ::pread(fd, text.data(), text.size() - 1, 0);
  if (count <= 0) return std::nullopt;
  pid_t pid = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + count, pid);
  if (failure != std::errc() || pid <= 0) return std::nullopt;
  return pid;
}

// The holder's process id, for the refusal that a second transfer prints.
void WriteHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0) return;
  [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
}

}  // namespace

std::string KeyboardTransferLock::FileName(const std::string& devicePath) {
  std::string name = "quellmark-transfer-";
  for (const char c : devicePath) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    name += plain ? c : '_';
  }
  return name;
}

std::unique_ptr<KeyboardTransferLock> KeyboardTransferLock::Take(
    const std::filesystem::path& folder, const std::string& devicePath,
    std::optional<pid_t>* holder, std::string* error) {
  const std::filesystem::path path = folder / FileName(devicePath);
  // Never deleted: removing a lock file races with the next taker. The runtime folder is
  // emptied when the user logs out.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error)
      *error =
          "Cannot open the lock " + path.string() + ": " + std::generic_category().message(errno);
    return nullptr;
  }
  // flock belongs to this open file description: a second open conflicts even in one process.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int lockError = errno;
    if (lockError == EWOULDBLOCK) {
      if (holder) *holder = ReadHolder(fd);
    } else if (error) {
      *error = "Cannot lock " + path.string() + ": " + std::generic_category().message(lockError);
    }
    ::close(fd);
    return nullptr;
  }
  WriteHolder(fd);
  return std::unique_ptr<KeyboardTransferLock>(new KeyboardTransferLock(fd));
}

KeyboardTransferLock::~KeyboardTransferLock() {
  ::close(fd_);
}

std::optional<TransferOutcome> LockKeyboardForTransfer(
    const DeviceLink& link, const std::filesystem::path& lockFolder,
    std::unique_ptr<KeyboardTransferLock>* lock) {
  const std::string devicePath = link.devicePath();
  if (devicePath.empty() || lockFolder.empty()) return std::nullopt;
  std::optional<pid_t> holder;
  std::string error;
  *lock = KeyboardTransferLock::Take(lockFolder, devicePath, &holder, &error);
  if (*lock) return std::nullopt;
  if (!error.empty()) {
    qCWarning(lcUpdate).noquote() << "Transfer without the keyboard's lock:"
                                  << QString::fromStdString(error);
    return std::nullopt;
  }
  TransferOutcome busy;
  busy.end = TransferEnd::kBusy;
  busy.detail = devicePath + (holder ? ", by process " + std::to_string(*holder) : "");
  qCWarning(lcUpdate).noquote() << "Transfer refused:"
                                << QString::fromStdString(DescribeOutcome(busy));
  return busy;
}

}  // namespace quellmark
