#include "device/HidapiTransport.h"

#include <hidapi.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cwchar>

namespace quellmark {
namespace {

std::string Narrow(const wchar_t* text) {
  if (text == nullptr) return {};
  std::string result;
  for (; *text != L'\0'; ++text)
    result += *text < 0x80 ? static_cast<char>(*text) : '?';
  return result;
}

// hidapi's hidraw backend keeps the last error per device and replaces it on every call, so a
// device is never used from two threads at once: one opening reads, a second one writes.
class HidapiConnection final : public HidConnection {
 public:
  HidapiConnection(hid_device* reader, hid_device* writer, std::chrono::milliseconds readPoll)
      : reader_(reader), writer_(writer), readPoll_(readPoll) {}

  ~HidapiConnection() override {
    hid_close(reader_);
    hid_close(writer_);
  }

  bool Write(const DeviceReport& report, std::string* error) override {
    const int written = hid_write(writer_, report.data(), report.size());
    if (written == static_cast<int>(report.size())) return true;
    if (error) {
      *error = written < 0 ? Narrow(hid_error(writer_))
                           : "short write of " + std::to_string(written) + " bytes";
    }
    return false;
  }

  ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) override {
    report = {};
    while (!cancelled_.load()) {
      const int count = hid_read_timeout(reader_, report.data(), report.size(),
                                         static_cast<int>(readPoll_.count()));
      if (count > 0) {
        bytesRead = static_cast<std::size_t>(count);
        return ReadStatus::kReport;
      }
      if (count < 0) return ReadStatus::kFailed;
    }
    return ReadStatus::kCancelled;
  }

  void Cancel() override { cancelled_ = true; }

 private:
  hid_device* reader_;
  hid_device* writer_;
  const std::chrono::milliseconds readPoll_;
  std::atomic<bool> cancelled_{false};
};

std::string OpenFailure(const std::string& path, int savedErrno) {
  std::string reason = Narrow(hid_error(nullptr));
  if (reason.empty()) reason = std::strerror(savedErrno);
  if (savedErrno == EACCES || savedErrno == EPERM) {
    reason += " (no permission for " + path +
              ": install the udev rule 70-quellmark.rules and plug the keyboard in again)";
  }
  return reason;
}

}  // namespace

HidapiTransport::HidapiTransport(std::chrono::milliseconds readPoll) : readPoll_(readPoll) {
  // Safe to call more than once; enumeration and opening call it anyway.
  (void)hid_init();
}

std::vector<HidInterfaceInfo> HidapiTransport::Enumerate() {
  std::vector<HidInterfaceInfo> interfaces;
  hid_device_info* list = hid_enumerate(0, 0);
  for (const hid_device_info* info = list; info != nullptr; info = info->next) {
    interfaces.push_back(
        {info->path ? info->path : "", info->vendor_id, info->product_id, info->release_number});
  }
  hid_free_enumeration(list);
  return interfaces;
}

std::unique_ptr<HidConnection> HidapiTransport::Open(const std::string& path, std::string* error) {
  errno = 0;
  hid_device* reader = hid_open_path(path.c_str());
  if (reader == nullptr) {
    if (error) *error = "cannot open for reading: " + OpenFailure(path, errno);
    return nullptr;
  }
  errno = 0;
  hid_device* writer = hid_open_path(path.c_str());
  if (writer == nullptr) {
    if (error) *error = "cannot open for writing: " + OpenFailure(path, errno);
    hid_close(reader);
    return nullptr;
  }
  return std::make_unique<HidapiConnection>(reader, writer, readPoll_);
}

}  // namespace quellmark
