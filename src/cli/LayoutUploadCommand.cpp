// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl layout upload: a layout configuration to the keyboard, from a file or built as
// "layout build" builds it.
#include <signal.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/LayoutBuildOptions.h"
#include "cli/LayoutSending.h"
#include "cli/LayoutText.h"
#include "cli/TransferCommandRun.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutDocument.h"
#include "layout/LayoutFileBytes.h"
#include "layout/LayoutFileReading.h"
#include "update/LayoutUpload.h"

namespace quellmark::cli {
namespace {

using LayoutImage = std::array<std::uint8_t, kLayoutConfigSize>;

// Sends one layout configuration to the keyboard, read from a file or built from options. Upload
// settles the USB name first, then gets the image from ReadLayoutFile or BuildLayoutImage, and
// passes both to SendLayoutConfiguration, which stores the image on disk and then runs the
// transfer. Whatever Upload refuses, it refuses before that call. The sending function stands
// outside the unnamed namespace because a header declares it for other callers.
struct UploadOptions {
  std::optional<std::string> file;
  LayoutBuildOptions build;
  std::optional<std::string> usbName;
  bool quiet = false;
};

// For wrong options: it points to --help and returns kExitUsage. A FILE that cannot be read or is
// damaged gets its own message and ends as kExitFailure.
int UsageError(Cli& cli, const std::string& what) {
  cli.PrintError("layout upload: " + what);
  cli.context().err << "Run 'quellmarkctl layout upload --help' for the options.\n";
  return kExitUsage;
}

// The whole of |path| when it holds exactly one sound layout configuration, checked as
// "layout show" checks it; otherwise says why not.
std::optional<LayoutImage> ReadLayoutFile(Cli& cli, const std::string& path) {
  const LayoutConfigBytes read = ReadLayoutConfigBytes(path);
  if (!read) {
    const std::string reason = read.status == LayoutConfigBytes::Status::kMissing
                                   ? path + ": " + std::generic_category().message(ENOENT)
                                   : read.error;
    cli.PrintError("cannot read " + reason + ". Nothing was sent.");
    return std::nullopt;
  }
  // The size must match exactly: a 4097-byte file is refused even if its first 4096 bytes would
  // decode.
  if (read.fileSize != kLayoutConfigSize) {
    cli.PrintError(path + " is " + std::to_string(read.fileSize) +
                   " bytes; a layout configuration is " + std::to_string(kLayoutConfigSize) +
                   " bytes. Nothing was sent.");
    return std::nullopt;
  }
  // The check has to read the bytes under some layout, and upload has none to go by for a FILE, so
  // the default is used.
  const LayoutFileRead checked = ReadLayoutDocument(read.bytes, LayoutCatalogue::DefaultLayout());
  if (!checked) {
    cli.PrintError(path + " is damaged: " + checked.reason.English() + ". Nothing was sent.");
    return std::nullopt;
  }
  LayoutImage image{};
  std::copy(checked.document->image.begin(), checked.document->image.end(), image.begin());
  return image;
}

int Upload(Cli& cli, const UploadOptions& options) {
  if (!options.file && options.build.layoutName.empty() && !options.build.importFile) {
    return UsageError(cli, "give a layout configuration FILE, --layout NAME or --import FILE");
  }
  // Refused before anything else, so that a name the keyboard cannot hold sends nothing.
  CheckedUsbName usbName;
  // Without --usb-name the bytes stay zero from their initialiser, which SendLayoutConfiguration
  // takes as no name to send.
  if (options.usbName) {
    usbName = CheckUsbName(*options.usbName);
    if (!usbName.problem.empty()) {
      return UsageError(cli, "--usb-name \"" + *options.usbName + "\": " + usbName.problem +
                                 ". Nothing was sent.");
    }
  }
  LayoutImage image{};
  if (options.file) {
    const std::optional<LayoutImage> read = ReadLayoutFile(cli, *options.file);
    if (!read) return kExitFailure;
    image = *read;
  } else {
    LayoutDocument document;
    const int built = BuildLayoutImage(cli, options.build, "layout upload", document);
    // The status is passed on unchanged, so the exit code is the one the build chose.
    if (built != kExitOk) return built;
    std::copy(document.image.begin(), document.image.end(), image.begin());
    // An imported file's USB name, unless --usb-name gives another.
    if (!options.usbName) usbName.bytes = document.usbName;
  }
  return SendLayoutConfiguration(cli, usbName.bytes, image, options.quiet).exitStatus;
}

}  // namespace

LayoutSent SendLayoutConfiguration(Cli& cli, const UsbName& usbName, const LayoutConfigImage& image,
                                   bool quiet) {
  // Made before the write because it supplies the folder to write into; the keyboard is not needed
  // until Open.
  TransferCommandRun run(cli, quiet);
  // Kept first, as the window keeps it: whether or not the keyboard is there or free.
  const LayoutFileWrite written = WriteLayoutConfigIntoFolder(run.Folders().files, image);
  LayoutSent sent;
  // Set before Open, so the early return reports it too: with no keyboard, fileWritten can be true
  // while exitStatus is kExitFailure.
  sent.fileWritten = static_cast<bool>(written);
  if (!run.Open()) {
    sent.exitStatus = kExitFailure;
    return sent;
  }
  run.Say("sending the layout configuration");
  sent.exitStatus = run.Run([&](const TransferProgress& progress, std::stop_token stop) {
    return SendLayoutConfigFile(run.link(), usbName, written, progress, std::move(stop),
                                cli.context().transferTimings);
  });
  // Read after Run has returned and apart from the exit status, so a SIGTERM that came during a
  // transfer that completed is still reported.
  sent.terminated = run.StopSignal() == SIGTERM;
  return sent;
}

void AddLayoutUploadCommand(Cli& cli, CLI::App& layout) {
  CLI::App* upload = layout.add_subcommand(
      "upload",
      "Sends a layout configuration to the keyboard.\n"
      "It sends the 4096-byte FILE (as 'layout build'\n"
      "writes it), or the one built from --layout or --import and the other options of\n"
      "'layout build'; an imported layout file's USB name is sent unless --usb-name gives one.\n"
      "A FILE that 'layout show' calls damaged is refused, and nothing is sent.\n"
      "With --usb-name the keyboard is given that USB name first, as the layout dialog does;\n"
      "a name its 16 bytes cannot hold in this locale's code page is refused before anything\n"
      "is sent.\n"
      "Like the desktop program it keeps what it sent as layout_config.bin in the program's\n"
      "folder (or the per-user data folder). Ctrl+C stops between two reports and exits with\n"
      "130 (SIGTERM: 143). Exit status 0 only when the keyboard accepted the last block.");
  auto options = std::make_shared<UploadOptions>();
  // Set before AddLayoutBuildOptions receives the struct, so it is in place both when the options
  // are registered and when the image is built.
  options->build.sendsUsbName = true;
  CLI::Option* file =
      upload->add_option("FILE", options->file, "a layout configuration file (4096 bytes)");
  for (CLI::Option* buildOption : AddLayoutBuildOptions(*upload, options->build)) {
    // FILE and a build option are two sources for one image, so CLI11 rejects the pair at parsing.
    // --usb-name and --quiet are added separately below and work with either source.
    buildOption->excludes(file);
  }
  upload
      ->add_option("--usb-name", options->usbName,
                   "the keyboard's USB name, at most 16 characters, sent before the layout")
      ->type_name("TEXT");
  upload->add_flag("-q,--quiet", options->quiet, "print nothing but errors");
  cli.SetAction(*upload, [&cli, options] { return Upload(cli, *options); });
}

}  // namespace quellmark::cli
