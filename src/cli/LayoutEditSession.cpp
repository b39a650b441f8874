// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LayoutEditSession.h"

#include <signal.h>

#include <QDir>
#include <utility>

#include "cli/Cli.h"
#include "cli/EditorWords.h"
#include "cli/InterruptStop.h"
#include "cli/LayoutSending.h"
#include "cli/LayoutText.h"
#include "cli/TerminalText.h"
#include "layout/AppSettings.h"
#include "layout/AssignmentPacking.h"
#include "layout/KeyNaming.h"
#include "layout/LastLayoutConfig.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutDocument.h"
#include "util/LayoutConfigFileName.h"

namespace quellmark::cli {
namespace {

// Runs an editor for a keyboard layout at a prompt. Run restores the last configuration, then
// reads a line, splits it into words and lets Dispatch call the method for the command. The key
// codes live in editor_ and the USB name beside it in usbName_. MarkSaved records the packed
// image, the layout and the USB name, and Unsaved compares the present state with that record.
// Confirmed relies on this to ask before a command drops edits, and the same command typed next
// goes through.
constexpr char kHelp[] =
    "KEY is the number printed beside a key in the layout dialog (Esc 1, Caps Lock\n"
    "45, A 46), a name (Space, Menu, 102nd, Up, Down, Left, Right), or the legend\n"
    "the key shows (A, Shift, !1, \"Prt Sc\"); any letter case. Digits are always\n"
    "the number; 'legends' lists the keys.\n"
    "Commands (the dialog's buttons in quotes):\n"
    "  layouts             list the built-in layouts\n"
    "  layout NAME         change to another layout (a name or its index): this\n"
    "                      clears every key's codes; asks first if edits are unsaved\n"
    "  legends             list the keys of the layout: number, legend, name\n"
    "  key KEY             choose the key to remap (a key of the Custom grid)\n"
    "  add KEY...          append the codes of the keys to the chosen key, as clicks\n"
    "                      on the Model grid do; a held modifier added again appends\n"
    "                      the marker and releases them all; a key holds 32 codes\n"
    "  back                \"Back\": remove the last code of the chosen key\n"
    "  clear               \"Clear\": remove every code of the chosen key only\n"
    "  clear all           \"Clear all\": remove every code of every key and choose\n"
    "                      key 1; asks first if edits are unsaved\n"
    "  reload              \"Reload\": give every key its own code\n"
    "  combination on|off  the chosen key's key-combination flag\n"
    "  show                the chosen key's codes\n"
    "  keys                every key that has codes\n"
    "  usb-name [TEXT]     show or set the USB name sent before an upload (\"\": none)\n"
    "  last                \"Use last config\": load layout_config.bin and app.ini\n"
    "  write [FILE]        save layout_config.bin and app.ini (or only the layout, to\n"
    "                      FILE)\n"
    "  upload              \"OK\": save app.ini and send the layout to the keyboard\n"
    "  quit                leave (Ctrl-D too)\n";

constexpr char kKeepTheirCodes[] =
    "the vendor-function keys (14-16, 76, 79-82) and the marker keep their codes";

std::string LayoutName(int layout) {
  return ToUtf8(LayoutCatalogue::Name(layout));
}

// What an upload that SIGTERM ended had written.
std::string WrittenBeforeTheEnd(bool settings, bool layoutFile) {
  if (settings && layoutFile) return "app.ini and layout_config.bin were written.";
  if (settings) return "app.ini was written; layout_config.bin was not.";
  if (layoutFile) return "layout_config.bin was written; app.ini was not.";
  return "nothing was written.";
}

}  // namespace

// Keeps references to cli and to its context's stream, so both must outlive the session. The data
// folder is first read in Run.
LayoutEditSession::LayoutEditSession(Cli& cli, int inFd, QString dataFolder)
    : cli_(cli), out_(cli.context().out), lines_(inFd), dataFolder_(std::move(dataFolder)) {}

// Returns endStatus_, which stays 0 unless an upload was ended by SIGTERM; a SIGTERM at the prompt
// returns kExitTerminated directly.
int LayoutEditSession::Run() {
  // The dialog's opening: a fresh image, then the last configuration and the settings.
  editor_.Open(LayoutCatalogue::DefaultLayout());
  const LastLayoutConfig last = ReadLastLayoutConfig(dataFolder_, true);
  // Neither message stops the session: it goes on with whatever RestoreLastLayoutConfig makes of
  // the result.
  if (!last.settingsError.isEmpty()) out_ << TerminalText(last.settingsError.toStdString()) << "\n";
  if (!last.problem.Empty()) out_ << TerminalText(last.problem.English()) << "\n";
  RestoreLastLayoutConfig(editor_, last);
  usbName_ = last.settings.usbName.toStdString();
  // Here every Model key assigns; the dialog's "Lock Fn" only hides its editing half.
  editor_.SetEditingView(true);
  // Has to follow the restoring of both editor_ and usbName_; taken earlier, the restored values
  // themselves would count as unsaved edits.
  MarkSaved();

  out_ << "Editing the layout configuration in " << TerminalText(dataFolder_.toStdString())
       << " (layout " << LayoutName(editor_.Layout()) << "). 'help' lists the commands.\n";
  while (true) {
    TerminalLines::Read read;
    {
      // Ctrl+C drops the line typed so far, as in a shell; SIGTERM ends the session. Both only
      // while it waits at the prompt: during an upload they stop the transfer.
      InterruptStop interrupt;
      // The prompt ends without a line break, so without the flush it could stay in the buffer
      // while Next waits for input.
      out_ << Prompt() << std::flush;
      read = lines_.Next(interrupt.token());
      // Tested inside the block because StopSignal belongs to the interrupt object, which ends
      // with it. Any other interrupt falls through to the hint below.
      if (read.kind == TerminalLines::Read::Kind::kInterrupted &&
          interrupt.StopSignal() == SIGTERM) {
        out_ << "\nTerminated" << (Unsaved() ? ": the edits were not written." : ".") << "\n"
             << std::flush;
        return kExitTerminated;
      }
    }
    if (read.kind == TerminalLines::Read::Kind::kInterrupted) {
      out_ << "\n(Ctrl-D or 'quit' leaves.)\n";
      continue;
    }
    // No answer can be read after the end of input, so unsaved edits are reported as lost rather
    // than asked about.
    if (read.kind == TerminalLines::Read::Kind::kEnd) {
      out_ << "\n";
      if (Unsaved()) {
        out_ << "End of input: the edits were not written; nothing was saved.\n";
      }
      break;
    }
    const std::optional<std::vector<std::string>> words = SplitEditorWords(read.line);
    if (!words) {
      out_ << "A quote is not closed: \"" << TerminalText(read.line) << "\"\n";
      continue;
    }
    // An empty line goes round before asked_ is touched, as do an interrupt and an unclosed quote,
    // so a pending question outlasts them.
    if (words->empty()) continue;
    // Confirmed may fill askedNow_ while the command runs. With unsaved edits, the first "quit"
    // sets it and it moves to asked_, so a second "quit" matches and leaves. With "show" in
    // between, askedNow_ stays empty, asked_ is emptied too, and "quit" asks afresh.
    askedNow_.clear();
    const bool goOn = Dispatch(*words);
    // A question holds for the next command only.
    asked_ = askedNow_;
    if (!goOn) break;
  }
  out_ << std::flush;
  return endStatus_;
}

// Needs at least one word, which Run ensures by skipping empty lines. Only upload and quit can
// return false; other commands, refused arguments and unknown words reach the true at the end, so
// a typing mistake does not end the session.
bool LayoutEditSession::Dispatch(const std::vector<std::string>& words) {
  const std::string& command = words[0];
  const auto noArguments = [&] {
    if (words.size() == 1) return true;
    out_ << "'" << TerminalText(command) << "' takes no arguments.\n";
    return false;
  };
  if (command == "help" || command == "?") {
    if (noArguments()) Help();
  } else if (command == "layouts") {
    if (noArguments()) ListLayouts();
  } else if (command == "layout") {
    ChangeLayout(words);
  } else if (command == "legends") {
    if (noArguments()) ListLegends();
  } else if (command == "key") {
    ChooseKey(words);
  } else if (command == "add") {
    Add(words);
  } else if (command == "back") {
    if (noArguments()) Back();
  } else if (command == "clear") {
    Clear(words);
  } else if (command == "reload") {
    if (noArguments()) Reload();
  } else if (command == "combination") {
    SetCombination(words);
  } else if (command == "show") {
    if (noArguments()) ShowSelected();
  } else if (command == "keys") {
    if (noArguments()) ListKeys();
  } else if (command == "usb-name") {
    UsbName(words);
  } else if (command == "last") {
    if (noArguments()) LoadLast();
  } else if (command == "write") {
    Write(words);
  } else if (command == "upload") {
    if (noArguments()) return Upload();
  } else if (command == "quit" || command == "exit") {
    // Quit answers whether leaving is allowed, while Dispatch answers whether to go on, hence the
    // negation.
    if (noArguments()) return !Quit();
  } else {
    out_ << "Unknown command '" << TerminalText(command) << "'; 'help' lists the commands.\n";
  }
  return true;
}

void LayoutEditSession::Help() {
  out_ << kHelp;
}

void LayoutEditSession::ListLayouts() {
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    out_ << layout << "\t" << LayoutName(layout) << (layout == editor_.Layout() ? "\t(chosen)" : "")
         << "\n";
  }
}

void LayoutEditSession::ChangeLayout(const std::vector<std::string>& words) {
  if (words.size() != 2) {
    out_ << "Give one layout: 'layout NAME'; 'layouts' lists them.\n";
    return;
  }
  // The name is tried before the index, so a layout whose name happened to be a number would be
  // found by that name.
  std::optional<int> layout = LayoutCatalogue::FindLayout(FromUtf8(words[1]));
  if (!layout) {
    if (const std::optional<int> index = ParseNumber(words[1]);
        index && *index < LayoutCatalogue::LayoutCount()) {
      layout = index;
    }
  }
  if (!layout) {
    out_ << "There is no layout '" << TerminalText(words[1])
         << "'; 'layouts' lists them (names are case-sensitive).\n";
    return;
  }
  // As in the dialog, choosing the layout already chosen is no change: the edits stay.
  if (*layout == editor_.Layout()) {
    out_ << "The layout is " << LayoutName(*layout) << " already.\n";
    return;
  }
  // The action is built from the index and not from the word typed, so "layout 12" followed by the
  // name of layout 12 counts as the same request and confirms it.
  if (!Confirmed("layout " + std::to_string(*layout),
                 "The edits are not saved; changing to " + LayoutName(*layout) +
                     " drops the codes of every key. Type 'layout " + TerminalText(words[1]) +
                     "' again to change anyway, or 'write' to save them first.")) {
    return;
  }
  // MarkSaved is not called, so a layout other than the saved one counts as unsaved. Another
  // change right after it still passes without a question, because Confirmed finds no key with
  // codes.
  editor_.ChangeLayout(*layout);
  out_ << "Layout " << LayoutName(*layout) << "; no key has codes now.\n";
}

void LayoutEditSession::ListLegends() {
  // In the order of the numbers beside the keys; the marker, which has none, last.
  for (int number = kFirstPrintedNumber; number <= kLastPrintedNumber + 1; ++number) {
    // The loop runs one past the last number on purpose: no slot belongs to that number, and
    // value_or turns the empty result into the marker's row.
    const KeySlot slot = SlotOfPrintedNumber(number).value_or(kMarkerSlot);
    const std::string legend = EscapeLegend(LayoutCatalogue::Legend(editor_.Layout(), slot));
    const std::optional<std::string_view> word = KeyWordName(slot);
    out_ << KeyNumberText(slot) << "\t" << legend
         << (word && slot != kMarkerSlot ? (legend.empty() ? "(" : " (") + std::string(*word) + ")"
                                         : std::string())
         << (LayoutEditor::IsClickableModelKey(slot) ? "" : "\t(cannot be remapped or added)")
         << "\n";
  }
}

void LayoutEditSession::ChooseKey(const std::vector<std::string>& words) {
  if (words.size() != 2) {
    out_ << "Give one key: 'key KEY'.\n";
    return;
  }
  const KeyLookup found = FindKeyByWord(editor_.Layout(), words[1]);
  if (!found.slot) {
    out_ << TerminalText(found.problem) << "; 'legends' lists the keys.\n";
    return;
  }
  // ClickCustom both chooses the key and refuses those that cannot be remapped, so no separate
  // test comes first. ShowSelected then reads the new choice back from the editor.
  if (!editor_.ClickCustom(*found.slot)) {
    out_ << "Key " << Describe(*found.slot) << " cannot be remapped: " << kKeepTheirCodes << ".\n";
    return;
  }
  ShowSelected();
}

// Works in two passes, so a wrong word leaves the chosen key untouched: in "add A nosuch" not even
// A is appended. The second pass clicks the keys one by one, in the order typed.
void LayoutEditSession::Add(const std::vector<std::string>& words) {
  if (words.size() < 2) {
    out_ << "Give the keys whose codes to append: 'add KEY...'.\n";
    return;
  }
  // Every word is checked before the first code is appended.
  std::vector<KeySlot> sources;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const KeyLookup found = FindKeyByWord(editor_.Layout(), words[i]);
    if (!found.slot) {
      out_ << TerminalText(found.problem) << "; 'legends' lists the keys. Nothing was added.\n";
      return;
    }
    // The marker fails this test too, and gets its own wording because it can still be appended,
    // by way of a held modifier.
    if (!LayoutEditor::IsClickableModelKey(*found.slot)) {
      out_ << "Key " << Describe(*found.slot)
           << (*found.slot == kMarkerSlot
                   ? " is added by adding a held modifier again"
                   : " is a vendor-function key, whose code cannot be assigned")
           << ". Nothing was added.\n";
      return;
    }
    sources.push_back(*found.slot);
  }
  std::size_t added = 0;
  for (const KeySlot source : sources) {
    // The first click refused for length ends the loop, and the codes appended before it stay.
    // With 31 codes on the key, "add A B C" appends A as the 32nd, is refused at B and reports
    // that 1 of the 3 keys named was added.
    if (editor_.ClickModel(source).outcome == ModelClick::kMaximumLength) {
      const KeySlot key = editor_.CustomSelection();
      out_ << kMaximumLengthMessage << "\nKey " << Describe(key) << " keeps its "
           << editor_.Codes(key).size() << " codes, the most a key holds: ";
      if (sources.size() == 1)
        out_ << "the key named was not added.\n";
      else
        out_ << added << " of the " << sources.size() << " keys named "
             << (added == 1 ? "was" : "were") << " added, the rest not.\n";
      break;
    }
    ++added;
  }
  ShowSelected();
}

void LayoutEditSession::Back() {
  if (!editor_.Back()) {
    out_ << "Key " << Describe(editor_.CustomSelection()) << " has no codes.\n";
    return;
  }
  ShowSelected();
}

void LayoutEditSession::Clear(const std::vector<std::string>& words) {
  // Only the exact word "all" reaches every key. Any other extra word, as in "clear A", falls to
  // the refusal below and clears nothing.
  if (words.size() == 2 && words[1] == "all") {
    if (!Confirmed("clear all",
                   "The edits are not saved; 'clear all' drops the codes of every "
                   "key, not only of key " +
                       Describe(editor_.CustomSelection()) +
                       " ('clear' clears that one). Type 'clear all' again to clear "
                       "every key.")) {
      return;
    }
    editor_.ClearAll();
    out_ << "Cleared all keys: no key has codes now.\n";
    return;
  }
  if (words.size() != 1) {
    out_ << "'clear' clears the chosen key, 'clear all' every key.\n";
    return;
  }
  editor_.Clear();
  out_ << "Cleared key " << Describe(editor_.CustomSelection())
       << " only; the other keys keep their codes.\n";
  // As in the dialog, clearing releases no modifier: the next click on one adds the marker.
  ShowHeld();
}

void LayoutEditSession::Reload() {
  editor_.Reload();
  out_ << "Every key has its own code now.\n";
  ShowSelected();
}

void LayoutEditSession::SetCombination(const std::vector<std::string>& words) {
  if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
    out_ << "'combination on' or 'combination off'.\n";
    return;
  }
  // The answer comes from ShowSelected, which reads the flag from the editor, so it shows what the
  // editor holds and not merely what was typed.
  editor_.SetCombination(words[1] == "on");
  ShowSelected();
}

// Goes by slot, whereas ListLegends goes by the printed numbers, so the two lists can differ in
// order.
void LayoutEditSession::ListKeys() {
  bool any = false;
  for (KeySlot key = 0; key < kSlotCount; ++key) {
    if (editor_.Codes(key).empty()) continue;
    any = true;
    out_ << Describe(key) << ": " << ToUtf8(editor_.Text(key))
         << (editor_.Combination(key) ? " (key combination)" : "") << "\n";
  }
  if (!any) out_ << "No key has codes.\n";
}

void LayoutEditSession::UsbName(const std::vector<std::string>& words) {
  if (words.size() == 1) {
    out_ << (usbName_.empty() ? std::string("No USB name is sent before an upload.")
                              : "USB name: \"" + TerminalText(usbName_) + "\"")
         << "\n";
    return;
  }
  if (words.size() != 2) {
    out_ << "Give the name as one word, in quotes when it has blanks.\n";
    return;
  }
  // The check comes before the assignment, so a refused name leaves the earlier one in place. An
  // accepted name is only held in memory until WriteSettings puts it into app.ini.
  if (const CheckedUsbName checked = CheckUsbName(words[1]); !checked.problem.empty()) {
    out_ << "The USB name \"" << TerminalText(words[1]) << "\" cannot be sent: " << checked.problem
         << ".\n";
    return;
  }
  usbName_ = words[1];
  out_ << (usbName_.empty() ? std::string("No USB name is sent before an upload.")
                            : "USB name: \"" + TerminalText(usbName_) + "\"")
       << "\n";
}

void LayoutEditSession::LoadLast() {
  const LastLayoutConfig last = ReadLastLayoutConfig(dataFolder_, false);
  if (!last.settingsError.isEmpty()) out_ << TerminalText(last.settingsError.toStdString()) << "\n";
  // Returning before the restore keeps the keys and the USB name as they were. A settings error,
  // by contrast, is only reported, and loading goes on.
  if (!last.problem.Empty()) {
    out_ << TerminalText(KeysLeftAsTheyWere(last.problem).English()) << "\n";
    return;
  }
  RestoreLastLayoutConfig(editor_, last);
  usbName_ = last.settings.usbName.toStdString();
  // With the file missing MarkSaved is skipped, so the state is still compared with what was
  // recorded before.
  if (last.fileMissing) {
    // As the dialog does: the stored layout again, with what the configuration in memory remaps.
    out_ << "There is no last configuration in " << dataFolder_.toStdString()
         << ": back to the stored layout " << LayoutName(editor_.Layout())
         << " with the keys last loaded, written or sent.\n";
  } else {
    MarkSaved();
    out_ << "Loaded the last configuration (layout " << LayoutName(editor_.Layout()) << ").\n";
  }
  ListKeys();
}

void LayoutEditSession::Write(const std::vector<std::string>& words) {
  if (words.size() > 2) {
    out_ << "'write' or 'write FILE'.\n";
    return;
  }
  // Packing comes before any file is touched, so codes that do not fit leave the files on disk as
  // they were. It also brings the editor's image up to date for Save.
  if (!PackOrExplain()) return;
  const bool toFile = words.size() == 2;
  const std::string path =
      toFile ? words[1]
             : QDir(dataFolder_).filePath(QString::fromLatin1(kLayoutConfigFileName)).toStdString();
  if (const LayoutConfigWriteResult written = editor_.Save(path); !written) {
    out_ << "Nothing was written: " << TerminalText(written.error) << "\n";
    return;
  }
  out_ << "Wrote " << TerminalText(path) << ".\n";
  // With a FILE, app.ini is left alone. Without one, a failure here returns before MarkSaved, so
  // the edits still count as unsaved although layout_config.bin has been written.
  if (!toFile && !WriteSettings()) return;
  MarkSaved();
}

// The result tells Dispatch whether the session goes on, not whether the upload worked: refusals
// and failed transfers return true, and only a transfer ended by SIGTERM returns false.
bool LayoutEditSession::Upload() {
  // Everything that can be refused is refused before the keyboard is looked for.
  const CheckedUsbName usbName = CheckUsbName(usbName_);
  if (!usbName.problem.empty()) {
    out_ << "The USB name \"" << TerminalText(usbName_) << "\" cannot be sent: " << usbName.problem
         << ". Nothing was sent; 'usb-name' changes it.\n";
    return true;
  }
  if (!PackOrExplain()) return true;
  // A failure does not stop the upload. The result is kept because it helps decide whether the
  // edits count as saved and what is said after SIGTERM.
  const bool settingsWritten = WriteSettings();
  out_ << std::flush;
  // The image is current because PackOrExplain has just succeeded, with no edit in between.
  const LayoutSent sent = SendLayoutConfiguration(cli_, usbName.bytes, editor_.Image(), false);
  // Both files hold the edits once written, whether or not the keyboard then took them.
  if (sent.exitStatus == kExitOk || (settingsWritten && sent.fileWritten)) MarkSaved();
  // SIGTERM asks the program to end, not only the transfer: the session ends with the
  // transfer's status and says what of the edits reached the disk.
  if (!sent.terminated) return true;
  out_ << "Terminated: " << WrittenBeforeTheEnd(settingsWritten, sent.fileWritten) << "\n"
       << std::flush;
  // Run returns this once the false below has ended its loop.
  endStatus_ = sent.exitStatus;
  return false;
}

bool LayoutEditSession::Quit() {
  if (!Unsaved()) return true;
  // The last argument makes the question appear even when no key has codes, since leaving would
  // also lose a changed layout or USB name.
  return Confirmed("quit",
                   "The edits are not saved: 'write' saves them, 'upload' saves and sends them; "
                   "'quit' again leaves without them.",
                   false);
}

// The repeated action is tested first, so the answer to a question always passes. A different
// action does not: "clear all" after the question for "quit" gets a question of its own. The
// default for the last argument suits commands that drop only codes, as there is nothing to lose
// when no key has any.
bool LayoutEditSession::Confirmed(const std::string& action, const std::string& question,
                                  bool onlyWhenKeysHaveCodes) {
  if (asked_ == action) return true;
  if (!Unsaved()) return true;
  if (onlyWhenKeysHaveCodes) {
    bool anyCodes = false;
    for (KeySlot key = 0; key < kSlotCount && !anyCodes; ++key)
      anyCodes = !editor_.Codes(key).empty();
    if (!anyCodes) return true;
  }
  askedNow_ = action;
  out_ << question << "\n";
  return false;
}

std::string LayoutEditSession::Prompt() const {
  return LayoutName(editor_.Layout()) + ", key " + Describe(editor_.CustomSelection()) + "> ";
}

void LayoutEditSession::ShowSelected() {
  const KeySlot key = editor_.CustomSelection();
  // This is a view and not a copy, so it is printed before anything can change the editor.
  const std::u16string_view text = editor_.Text(key);
  out_ << "Key " << Describe(key) << ": " << (text.empty() ? "no codes" : ToUtf8(text))
       << (editor_.Combination(key) ? " (key combination)" : "") << "\n";
  ShowHeld();
}

// Prints nothing when no modifier is held, which lets callers use it without testing first.
void LayoutEditSession::ShowHeld() {
  std::string held;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (editor_.Held(slot)) held += (held.empty() ? "" : ", ") + Describe(slot);
  }
  if (!held.empty()) out_ << "Held: " << held << "; adding a held key again releases them.\n";
}

std::string LayoutEditSession::Describe(KeySlot slot) const {
  return DescribeKey(editor_.Layout(), slot);
}

// Packs the editor's own document, unlike Unsaved, which packs a copy. Write and Upload only test
// the result and then use the image inside editor_, so this must run before Save or a transfer.
std::optional<LayoutConfigImage> LayoutEditSession::PackOrExplain() {
  if (const PackResult packed = editor_.Pack(); !packed) {
    out_ << DescribePackResult(packed) << "\n";
    return std::nullopt;
  }
  return editor_.Image();
}

bool LayoutEditSession::WriteSettings() {
  // The name is cut to the limit in UTF-16 units, as QString counts them, and only for the file;
  // usbName_ keeps its full length.
  const IniWriteResult written = WriteAppSettings(
      dataFolder_,
      {QString::fromStdString(usbName_).left(AppSettings::kUsbNameWriteLimit), editor_.Layout()});
  if (!written) {
    out_ << "The settings could not be saved: " << TerminalText(written.error.toStdString())
         << "\n";
    return false;
  }
  return true;
}

// Packs a copy, so recording the state does not alter the document being edited. If packing fails,
// savedImage_ stays empty and Unsaved reports true until a later call succeeds.
void LayoutEditSession::MarkSaved() {
  LayoutDocument packed = editor_.Document();
  savedImage_ = PackAssignments(packed) ? std::optional(packed.image) : std::nullopt;
  savedLayout_ = editor_.Layout();
  savedUsbName_ = usbName_;
}

// Compares contents instead of keeping a changed flag: a code added and then removed with "back"
// is no edit once the packed image comes out the same. A state that cannot be packed counts as
// unsaved, since there is no image to compare.
bool LayoutEditSession::Unsaved() const {
  LayoutDocument packed = editor_.Document();
  if (!PackAssignments(packed) || !savedImage_) return true;
  return packed.image != *savedImage_ || editor_.Layout() != savedLayout_ ||
         usbName_ != savedUsbName_;
}

}  // namespace quellmark::cli
