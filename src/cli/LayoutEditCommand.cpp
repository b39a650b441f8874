// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl layout edit: the layout dialog's editing, typed at a prompt on a terminal.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/LayoutEditSession.h"
#include "session/ProgramFolders.h"

namespace quellmark::cli {

// Adds "edit" to the layout group with its help text and an action that opens the editing session.
// The action refuses input that is not a terminal, picks the data folder and returns the status of
// LayoutEditSession::Run. It holds cli by reference, so cli must outlive the stored action.
void AddLayoutEditCommand(Cli& cli, CLI::App& layout) {
  CLI::App* edit = layout.add_subcommand(
      "edit",
      "Edits the layout configuration as the layout dialog does.\n"
      "Commands are typed at a prompt ('help' lists them): choose a layout and a key, append the "
      "codes of keys named by the numbers printed beside them in the dialog (Caps Lock 45, A "
      "46), by names (Space, Up) or by their legends, Back, Clear, Clear all, Reload, then write "
      "layout_config.bin and app.ini or upload. It starts from the last layout_config.bin and "
      "app.ini in the program's folder (or the per-user data folder). Standard input must be a "
      "terminal; scripts use 'layout build' and 'layout upload'. Ctrl-D leaves without "
      "writing.");
  cli.SetAction(*edit, [&cli] {
    const int in = cli.context().inFd;
    // A pipe or a redirected file makes isatty return 0 and ends here, before a session exists.
    if (in < 0 || ::isatty(in) != 1) {
      cli.PrintError(
          "layout edit: standard input is not a terminal; it reads commands typed at a prompt. "
          "Scripts use 'layout build' and 'layout upload'.");
      return kExitUsage;
    }
    // Folders set in the context win over those worked out for the program.
    const ProgramFolders folders =
        cli.context().folders ? *cli.context().folders : ProgramFolders::ForThisProgram();
    LayoutEditSession session(cli, in, folders.writable);
    return session.Run();
  });
}

}  // namespace quellmark::cli
