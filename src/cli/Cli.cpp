#include "cli/Cli.h"

#include <QLoggingCategory>

#include "cli/CommandGroups.h"
#include "device/HidapiTransport.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::cli {
namespace {

// The virtual keyboard starts with a count worth looking at.
constexpr std::int32_t kVirtualStartCount = 421;

}  // namespace

Cli::Cli(CliContext& context)
    : context_(context),
      app_(
          "Talks to a Quellmark keyboard over USB, and builds and shows layout configuration "
          "files.",
          "quellmarkctl") {
  app_.add_flag("--virtual-keyboard", virtualKeyboard_,
                "use the built-in virtual keyboard instead of a real one");
  app_.add_flag("--verbose", verbose_, "print the device diagnostics on stderr");
  app_.require_subcommand(1);
  // Global options may also follow the subcommand; subcommands inherit this as they are added.
  app_.fallthrough();
  AddCommandGroups(*this);
  // After the groups, so that it is not inherited by each subcommand's help.
  app_.footer(
      "Run 'quellmarkctl COMMAND --help' for the options of one command.\n"
      "Exit status: 0 success, 1 keyboard missing, an exchange failed or a damaged file, 2 "
      "usage error,\n"
      "130 a transfer stopped by Ctrl+C, 143 one stopped by SIGTERM.");
}

void Cli::SetAction(CLI::App& command, std::function<int()> run) {
  command.callback([this, run = std::move(run)] { action_ = run; });
}

HidTransport& Cli::Transport() {
  if (context_.transport) return *context_.transport;
  if (!transport_) {
    if (virtualKeyboard_) {
      keyboard_ = std::make_unique<VirtualKeyboard>();
      keyboard_->SetClickCount(kVirtualStartCount);
      transport_ = std::make_unique<VirtualTransport>(*keyboard_);
    } else {
      transport_ = std::make_unique<HidapiTransport>();
    }
  }
  return *transport_;
}

void Cli::PrintJson(const nlohmann::json& object) {
  // Invalid UTF-8 in a file's text becomes U+FFFD instead of ending the run.
  context_.out << object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

void Cli::PrintError(const std::string& what) {
  context_.err << "quellmarkctl: " << what << "\n";
}

int Cli::Run(const std::vector<std::string>& args) {
  action_ = nullptr;
  // CLI11 takes the words last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app_.parse(reversed);
  } catch (const CLI::CallForHelp& help) {
    return app_.exit(help, context_.out, context_.err);
  } catch (const CLI::CallForAllHelp& help) {
    return app_.exit(help, context_.out, context_.err);
  } catch (const CLI::ParseError& error) {
    // For a word that names no subcommand CLI11 says only that one is required.
    const std::vector<std::string> unknown = app_.remaining(true);
    PrintError(unknown.empty() ? std::string(error.what())
                               : "unknown command or argument '" + unknown[0] + "'");
    context_.err << "Run 'quellmarkctl --help' for the commands and options.\n";
    return kExitUsage;
  }
  // The link's diagnostics are for debugging; the tool reports failures in its own words.
  QLoggingCategory::setFilterRules(verbose_ ? QStringLiteral("quellmark.*=true")
                                            : QStringLiteral("quellmark.*=false"));
  return action_ ? action_() : kExitUsage;
}

}  // namespace quellmark::cli
