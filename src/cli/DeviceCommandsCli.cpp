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
#include "virtual/VirtualKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::cli {
namespace {

// The virtual keyboard starts with a count worth looking at.
constexpr std::int32_t kVirtualStartCount = 421;

// Remembers whether a counter reply arrived, so a count is never printed from nothing.
class CountSink final : public ReplySink {
 public:
  // The cast drops any fraction. A later reply replaces a count that has not been taken yet.
  void StoreClickCount(float count) override { count_ = static_cast<std::int64_t>(count); }
  void StoreStatusReply(const DeviceReport&) override {}
  void StoreVersionReply(const DeviceReport&) override {}
  // Hands the count over once and leaves nothing behind, so a second read in the same run, as in
  // Demo, cannot print the first read's number again.
  std::optional<std::int64_t> TakeCount() { return std::exchange(count_, std::nullopt); }

 private:
  std::optional<std::int64_t> count_;
};

// The transport the global options chose, a link on it, and where its replies go.
class Session {
 public:
  // Built from the bottom up: the virtual transport works on *keyboard_ and the link on
  // *transport_, so each must exist before the next is made. With a real keyboard keyboard_ stays
  // null.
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
  CountSink& sink() { return sink_; }

  // Finds and opens the keyboard; false (having said so) when there is none.
  bool Connect(CliContext& context) {
    // The outcome is read from the link's state rather than from a result. IsConnected is asked
    // only when the link is not open, to tell a keyboard that was found but refused to open from
    // none at all.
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
  // The order of these members matters: they are destroyed in reverse, so the link goes before the
  // transport it was built on, and the transport before the virtual keyboard.
  std::unique_ptr<VirtualKeyboard> keyboard_;
  std::unique_ptr<HidTransport> transport_;
  std::unique_ptr<DeviceLink> link_;
  CountSink sink_;
};

// The exchanges the commands are made of. Each prints its line on success, or says on
// stderr what failed.
bool IdentifyStep(Session& session, CliContext& context, const char* success) {
  // 1 is the one result taken as success, here and in the other steps; anything else leads to the
  // message on stderr.
  if (Identify(session.link(), session.sink()) == 1) {
    context.out << success << "\n";
    return true;
  }
  context.err << "quellmarkctl: the keyboard did not accept the identification\n";
  return false;
}

bool CountStep(Session& session, CliContext& context, const char* prefix) {
  // Two conditions must hold: the exchange reports 1 and the sink received a count. If either is
  // missing, control falls through to the shared error below and nothing goes to stdout.
  if (ReadCounter(session.link(), session.sink()) == 1) {
    if (const auto count = session.sink().TakeCount()) {
      context.out << prefix << *count << "\n";
      return true;
    }
  }
  context.err << "quellmarkctl: reading the click counter failed\n";
  return false;
}

bool ResetStep(Session& session, CliContext& context, const char* success) {
  if (ResetCounter(session.link(), session.sink()) == 1) {
    // An empty |success| prints no line at all, which lets Reset show just the new count while
    // Demo gets its "reset: ok".
    if (*success != '\0') context.out << success << "\n";
    return true;
  }
  context.err << "quellmarkctl: resetting the click counter failed\n";
  return false;
}

bool CloseStep(Session& session, CliContext& context, const char* success) {
  if (SendClose(session.link(), session.sink()) == 1) {
    context.out << success << "\n";
    return true;
  }
  context.err << "quellmarkctl: the keyboard did not accept the close command\n";
  return false;
}

int ExitStatus(bool ok) {
  return ok ? kExitOk : kExitFailure;
}

std::string Hex4(std::uint16_t value) {
  // Four digits and the terminating null. A 16-bit value never needs more than four hex digits,
  // and shorter ones are padded: 0x1a gives "001a".
  char text[5];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

int List(Session& session, CliContext& context) {
  int found = 0;
  for (const HidInterfaceInfo& info : session.transport().Enumerate()) {
    // All three numbers must match, so a device of the same vendor and product but another release
    // is not listed.
    if (info.vendorId != kKeyboardVendorId || info.productId != kKeyboardProductId ||
        info.releaseNumber != kKeyboardRelease) {
      continue;
    }
    context.out << info.path << "\tvendor " << Hex4(info.vendorId) << "\tproduct "
                << Hex4(info.productId) << "\trelease " << Hex4(info.releaseNumber) << "\n";
    ++found;
  }
  if (found == 0) context.err << "quellmarkctl: no Quellmark keyboard found\n";
  // An empty list still exits with success. The remark about it goes to stderr, so stdout holds
  // nothing but device lines.
  return kExitOk;
}

int IdentifyCommand(Session& session, CliContext& context) {
  return ExitStatus(IdentifyStep(session, context, "identified"));
}

int Count(Session& session, CliContext& context) {
  return ExitStatus(CountStep(session, context, ""));
}

int Reset(Session& session, CliContext& context) {
  // && keeps the order and stops early: the count is read after a successful reset, and a failed
  // reset prints its error without a count.
  return ExitStatus(ResetStep(session, context, "") && CountStep(session, context, ""));
}

int Close(Session& session, CliContext& context) {
  return ExitStatus(CloseStep(session, context, "closed"));
}

int Demo(Session& session, CliContext& context) {
  context.out << "found: " << session.link().devicePath() << "\n";
  // The steps run left to right and the first failure ends the chain, so the last line printed
  // tells how far the exchange got.
  return ExitStatus(
      IdentifyStep(session, context, "identify: ok") &&
      IdentifyStep(session, context, "identify: ok") && CountStep(session, context, "count: ") &&
      ResetStep(session, context, "reset: ok") && CountStep(session, context, "count: ") &&
      CloseStep(session, context, "close: ok"));
}

struct DeviceCommand {
  const char* summary;
  int (*run)(Session&, CliContext&);
  // Entries that leave this out get true. List sets it to false because it merely enumerates, and
  // it has to run with no keyboard present as well.
  bool needsKeyboard = true;  // found and opened before |run|
};

const std::map<std::string, DeviceCommand>& Commands() {
  // Built on the first call and kept from then on. The map sorts by name, so the help shows close,
  // count, demo, identify, list, reset, whatever the order here.
  static const std::map<std::string, DeviceCommand> commands = {
      {"list", {"list the keyboards present (path, vendor, product, release)", List, false}},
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
    // Pads the names to a column of ten: "count" gets five spaces, "identify" two. A name longer
    // than ten characters would make the subtraction wrap around, so widen the column before
    // adding one.
    out << "  " << name << std::string(10 - name.size(), ' ') << command.summary << "\n";
  }
}

int RunDeviceCommand(const std::string& name, const std::vector<std::string>& args,
                     CliContext& context) {
  // at() throws for an unknown name, so callers ask IsDeviceCommand first.
  const DeviceCommand& command = Commands().at(name);
  // Help is looked for in the first argument, before any transport is made, so it works without a
  // keyboard. Any other argument is a usage error.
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
  // Connect has already said what went wrong, so nothing is printed here.
  if (command.needsKeyboard && !session.Connect(context)) return kExitFailure;
  return command.run(session, context);
}

}  // namespace quellmark::cli
