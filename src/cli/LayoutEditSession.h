// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/TerminalLines.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditor.h"

namespace quellmark::cli {

class Cli;

// "layout edit": the layout dialog as commands typed at a prompt. It starts from the last
// configuration and app.ini in |dataFolder|, as the dialog opens, edits through one
// LayoutEditor, writes layout_config.bin and app.ini as the dialog's OK does, and uploads as
// "layout upload" does. Its answers and refusals go to the context's |out|, which is the
// terminal.
class LayoutEditSession {
 public:
  LayoutEditSession(Cli& cli, int inFd, QString dataFolder);

  // Reads commands until "quit" or the end of input; the exit status.
  int Run();

 private:
  // Runs one line's command; false when the session is to end.
  bool Dispatch(const std::vector<std::string>& words);

  void Help();
  void ListLayouts();
  void ChangeLayout(const std::vector<std::string>& words);
  void ListLegends();
  void ChooseKey(const std::vector<std::string>& words);
  void Add(const std::vector<std::string>& words);
  void Back();
  void Clear(const std::vector<std::string>& words);
  void Reload();
  void SetCombination(const std::vector<std::string>& words);
  void ListKeys();
  void UsbName(const std::vector<std::string>& words);
  void LoadLast();
  void Write(const std::vector<std::string>& words);
  // False when SIGTERM came during the transfer: the session ends with |endStatus_|.
  bool Upload();
  bool Quit();
  // Whether |action|, which drops unsaved edits, may run: when nothing unsaved would go (with
  // |onlyWhenKeysHaveCodes|, when no key has codes either), or when the command before was the
  // same action, asked about with |question|; otherwise asks.
  bool Confirmed(const std::string& action, const std::string& question,
                 bool onlyWhenKeysHaveCodes = true);

  // The prompt names the layout and the key being remapped.
  std::string Prompt() const;
  // What the dialog shows in its codes text for the chosen key, and the held modifiers.
  void ShowSelected();
  // "Held: ..." when a modifier is held, so that adding it again is no surprise.
  void ShowHeld();
  std::string Describe(KeySlot slot) const;

  // The packed image, or nothing when packing refuses (and says why on |out|).
  std::optional<LayoutConfigImage> PackOrExplain();
  // Writes app.ini as OK does: the layout and the USB name; false once the failure is told.
  bool WriteSettings();
  // What "write" or "upload" last kept (or the start read) is what is now edited.
  void MarkSaved();
  bool Unsaved() const;

  Cli& cli_;
  std::ostream& out_;
  TerminalLines lines_;
  QString dataFolder_;
  LayoutEditor editor_;
  std::string usbName_;
  // What was last kept, to tell unsaved edits from none.
  std::optional<LayoutConfigImage> savedImage_;
  int savedLayout_ = 0;
  std::string savedUsbName_;
  // What the last command asked to be confirmed ("quit", "layout 12", "clear all"), and what
  // the running one asks; typing the same action right after the question confirms it.
  std::string asked_;
  std::string askedNow_;
  // The exit status when something other than "quit" or the end of input ends the session.
  int endStatus_ = 0;
};

}  // namespace quellmark::cli
