// The device subcommands of quellmarkctl: list, identify, count, reset, close, demo.
#include <QString>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "cli/CliCommon.h"
#include "device/DeviceCommands.h"
#include "device/DeviceLink.h"
#include "device/HidapiTransport.h"
#include "device/ReplyStore.h"
#include "device/VirtualKeyboard.h"
#include "device/VirtualTransport.h"

namespace quellmark::cli {
namespace {

// The virtual keyboard starts with a count worth looking at.
constexpr std::int32_t kVirtualStartCount = 421;

// The transport the global options chose, and a link on it.
class Session {
 public:
  explicit Session(bool virtualKeyboard) {
    if (virtualKeyboard) {
      keyboard_ = std::make_unique<VirtualKeyboard>();
      keyboard_->SetClickCount(kVirtualStartCount);
      transport_ = std::make_unique<VirtualTransport>(*keyboard_);
    } else {
      transport_ = std::make_unique<HidapiTransport>();
    }
    link_ = std::make_unique<DeviceLink>(*transport_);
  }

  HidTransport& transport() { return *transport_; }
  DeviceLink& link() { return *link_; }

  // Finds and opens the keyboard; false (having said so) when there is none.
  bool Connect(CliContext& context) {
    link_->FindDevice();
    if (link_->IsOpen()) return true;
    if (link_->IsConnected()) {
      context.err << "quellmarkctl: the keyboard at " << link_->devicePath()
                  << " cannot be opened (run with --verbose for the reason)\n";
    } else {
      context.err << "quellmarkctl: no Quellmark keyboard found\n";
    }
    return false;
  }

 private:
  std::unique_ptr<VirtualKeyboard> keyboard_;
  std::unique_ptr<HidTransport> transport_;
  std::unique_ptr<DeviceLink> link_;
};

// Remembers whether a counter reply arrived, so a count is never printed from nothing.
class CountSink final : public ReplySink {
 public:
  void StoreClickCount(float count) override { count_ = static_cast<std::int64_t>(count); }
  void StoreStatusReply(const DeviceReport&) override {}
  void StoreVersionReply(const DeviceReport&) override {}
  std::optional<std::int64_t> TakeCount() { return std::exchange(count_, std::nullopt); }

 private:
  std::optional<std::int64_t> count_;
};

int Fail(CliContext& context, const char* what) {
  context.err << "quellmarkctl: " << what << "\n";
  return kExitFailure;
}

std::optional<std::int64_t> ReadCount(Session& session, CountSink& sink) {
  if (ReadCounter(session.link(), sink) != 1) return std::nullopt;
  return sink.TakeCount();
}

std::string Hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

int List(Session& session, CliContext& context) {
  int found = 0;
  for (const HidInterfaceInfo& info : session.transport().Enumerate()) {
    if (info.vendorId != kKeyboardVendorId || info.productId != kKeyboardProductId ||
        info.releaseNumber != kKeyboardRelease) {
      continue;
    }
    context.out << info.path << "\tvendor " << Hex4(info.vendorId) << "\tproduct "
                << Hex4(info.productId) << "\trelease " << Hex4(info.releaseNumber) << "\n";
    ++found;
  }
  if (found == 0) context.err << "quellmarkctl: no Quellmark keyboard found\n";
  return kExitOk;
}

int IdentifyCommand(Session& session, CliContext& context) {
  if (!session.Connect(context)) return kExitFailure;
  CountSink sink;
  if (Identify(session.link(), sink) != 1)
    return Fail(context, "the keyboard did not accept the identification");
  context.out << "identified\n";
  return kExitOk;
}

int Count(Session& session, CliContext& context) {
  if (!session.Connect(context)) return kExitFailure;
  CountSink sink;
  const auto count = ReadCount(session, sink);
  if (!count) return Fail(context, "reading the click counter failed");
  context.out << *count << "\n";
  return kExitOk;
}

int Reset(Session& session, CliContext& context) {
  if (!session.Connect(context)) return kExitFailure;
  CountSink sink;
  if (ResetCounter(session.link(), sink) != 1)
    return Fail(context, "resetting the click counter failed");
  const auto count = ReadCount(session, sink);
  if (!count) return Fail(context, "reading the click counter after the reset failed");
  context.out << *count << "\n";
  return kExitOk;
}

int Close(Session& session, CliContext& context) {
  if (!session.Connect(context)) return kExitFailure;
  CountSink sink;
  if (SendClose(session.link(), sink) != 1)
    return Fail(context, "the keyboard did not accept the close command");
  context.out << "closed\n";
  return kExitOk;
}

int Demo(Session& session, CliContext& context) {
  if (!session.Connect(context)) return kExitFailure;
  context.out << "found: " << session.link().devicePath() << "\n";
  CountSink sink;
  for (int i = 0; i < 2; ++i) {
    if (Identify(session.link(), sink) != 1) return Fail(context, "identify failed");
    context.out << "identify: ok\n";
  }
  auto count = ReadCount(session, sink);
  if (!count) return Fail(context, "reading the click counter failed");
  context.out << "count: " << *count << "\n";
  if (ResetCounter(session.link(), sink) != 1)
    return Fail(context, "resetting the click counter failed");
  context.out << "reset: ok\n";
  count = ReadCount(session, sink);
  if (!count) return Fail(context, "reading the click counter after the reset failed");
  context.out << "count: " << *count << "\n";
  if (SendClose(session.link(), sink) != 1)
    return Fail(context, "the keyboard did not accept the close command");
  context.out << "close: ok\n";
  return kExitOk;
}

struct DeviceCommand {
  const char* summary;
  int (*run)(Session&, CliContext&);
};

const std::map<std::string, DeviceCommand>& Commands() {
  static const std::map<std::string, DeviceCommand> commands = {
      {"list", {"list the keyboards present (path, vendor, product, release)", List}},
      {"identify", {"identify this program to the keyboard", IdentifyCommand}},
      {"count", {"print the keyboard's click count", Count}},
      {"reset", {"reset the click count, then print the new count", Reset}},
      {"close", {"send the close command", Close}},
      {"demo", {"find, identify twice, read, reset, read again and close, one line each", Demo}},
  };
  return commands;
}

}  // namespace

bool IsDeviceCommand(const std::string& name) {
  return Commands().contains(name);
}

void PrintDeviceCommandsHelp(std::ostream& out) {
  for (const auto& [name, command] : Commands()) {
    out << "  " << name << std::string(10 - name.size(), ' ') << command.summary << "\n";
  }
}

int RunDeviceCommand(const std::string& name, const std::vector<std::string>& args,
                     CliContext& context) {
  const DeviceCommand& command = Commands().at(name);
  if (!args.empty() && IsHelpFlag(args.front())) {
    context.out << "Usage: quellmarkctl [--virtual-keyboard] " << name << "\n\n"
                << command.summary << ".\n";
    return kExitOk;
  }
  if (!args.empty()) {
    context.err << "quellmarkctl: '" << name << "' takes no arguments\n";
    return kExitUsage;
  }
  Session session(context.virtualKeyboard);
  return command.run(session, context);
}

}  // namespace quellmark::cli
