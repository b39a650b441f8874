// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ShellCompletion.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <sstream>

#include "cli/Cli.h"
#include "cli/HelpFormatter.h"
#include "cli/LayoutText.h"
#include "layout/LayoutCatalogue.h"

namespace quellmark::cli {
namespace {

// Turns the CLI11 command tree into completion scripts for bash and zsh. AddLevels walks the tree
// depth first into a flat list with one level per visible command path, and both generators read
// only that list. Each script rebuilds the path from the words before the cursor, collects what
// the options among them exclude, answers for an option's value if the previous word takes one,
// and otherwise offers the words of the matching level. The completion subcommand reads the tree
// when it runs, not when it is registered.
std::vector<std::string> LayoutNames() {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(LayoutCatalogue::LayoutCount()));
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout)
    names.push_back(ToUtf8(LayoutCatalogue::Name(layout)));
  return names;
}

// A type name such as "bluetooth|mainboard" lists the only values the option takes;
// kLayoutTypeName stands for the layouts' names.
std::vector<std::string> FixedValues(const std::string& typeName) {
  if (typeName == kLayoutTypeName) return LayoutNames();
  // A bar alone is not enough: every character must be a lowercase letter, a hyphen or a bar. So
  // "usb|ble" is split into two values, while "INT|auto" and "FILE" give none.
  const bool choices = typeName.find('|') != std::string::npos &&
                       std::all_of(typeName.begin(), typeName.end(), [](char c) {
                         return c == '|' || c == '-' || (c >= 'a' && c <= 'z');
                       });
  std::vector<std::string> values;
  if (!choices) return values;
  std::istringstream words(typeName);
  for (std::string value; std::getline(words, value, '|');)
    values.push_back(value);
  return values;
}

// Short names go before long ones, so names.front() is the short name if there is one. AddLevels
// compares options by that first name and calls this only for options that have a name.
CompletionOption OptionOf(const CLI::Option& option) {
  CompletionOption described;
  for (const std::string& name : option.get_snames())
    described.names.push_back("-" + name);
  for (const std::string& name : option.get_lnames())
    described.names.push_back("--" + name);
  // A flag expects no value and has a minimum of 0. An option whose value may be left out counts
  // as a flag here too, so the word after it is completed as usual.
  described.takesValue = option.get_expected_min() > 0;
  if (described.takesValue) {
    const std::string typeName = option.get_type_name();
    described.values = FixedValues(typeName);
    described.takesFile = typeName == "FILE" || typeName == "DIR";
  }
  described.description = FirstLine(option.get_description());
  for (const CLI::Option* excluded : option.get_excludes()) {
    for (const std::string& name : excluded->get_snames())
      described.excludes.push_back("-" + name);
    for (const std::string& name : excluded->get_lnames())
      described.excludes.push_back("--" + name);
  }
  // CLI11 keeps exclusions in a set of pointers, whose order can differ between runs; sorting by
  // name keeps the script text the same.
  std::sort(described.excludes.begin(), described.excludes.end());
  return described;
}

// An empty group is how CLI11 marks a subcommand that help leaves out. AddCompletionCommand sets
// it on its own subcommand, so the scripts do not offer that one.
bool Hidden(const CLI::App& command) {
  return command.get_group().empty();
}

// Appends the level of |command| before those of its subcommands, so a parent precedes its
// children in |levels|. |inherited| holds the options the level above passes down.
void AddLevels(const CLI::App& command, const std::vector<std::string>& path,
               const std::vector<CompletionOption>& inherited,
               std::vector<CompletionLevel>& levels) {
  CompletionLevel level;
  level.path = path;
  // The options of this command first, then those that fall through from the commands above.
  for (const CLI::Option* option : command.get_options()) {
    if (option->nonpositional()) {
      level.options.push_back(OptionOf(*option));
    } else if (std::vector<std::string> values = FixedValues(option->get_type_name());
               !values.empty()) {
      // There is one list per level: a later positional with fixed values replaces the values of
      // an earlier one.
      level.positionalValues = std::move(values);
    } else {
      level.takesPositional = true;
    }
  }
  for (const CompletionOption& option : inherited) {
    // An option defined here wins over an inherited one with the same first name: a command with
    // its own -q does not list the -q from above a second time.
    const bool known = std::any_of(
        level.options.begin(), level.options.end(),
        [&](const CompletionOption& own) { return own.names.front() == option.names.front(); });
    if (!known) level.options.push_back(option);
  }
  const std::vector<const CLI::App*> subcommands =
      command.get_subcommands([](const CLI::App* sub) { return !Hidden(*sub); });
  for (const CLI::App* sub : subcommands)
    level.subcommands.push_back({sub->get_name(), FirstLine(sub->get_description())});
  // Copied before |level| is moved into the list. It includes what this level inherited, so an
  // option reaches deeper levels as long as each subcommand on the way has fallthrough on.
  const std::vector<CompletionOption> passedOn = level.options;
  levels.push_back(std::move(level));
  for (const CLI::App* sub : subcommands) {
    std::vector<std::string> subPath = path;
    subPath.push_back(sub->get_name());
    // Without fallthrough CLI11 does not pass a subcommand's unknown options up to its parent, so
    // that branch starts with nothing inherited.
    AddLevels(*sub, subPath, sub->get_fallthrough() ? passedOn : std::vector<CompletionOption>{},
              levels);
  }
}

// "/firmware/flash" for the path firmware flash; "" for the program itself.
std::string LevelKey(const CompletionLevel& level) {
  std::string key;
  for (const std::string& word : level.path)
    key += "/" + word;
  return key;
}

// The shell expands nothing inside single quotes, but a single quote cannot be escaped there. Each
// one therefore closes the string, adds an escaped quote and opens a new string: it's becomes
// 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Joined(const std::vector<std::string>& words, const std::string& separator) {
  // The test is on the text built so far, not on the position, so leading empty words leave no
  // separator behind and an empty list gives an empty string.
  std::string joined;
  for (const std::string& word : words)
    joined += (joined.empty() ? "" : separator) + word;
  return joined;
}

// Every option that takes a value, once: after it comes its value, not a command or option.
std::vector<CompletionOption> ValueOptions(const std::vector<CompletionLevel>& levels) {
  // Options count as the same only when all their names match. The first one found stands for the
  // rest, so its values and description serve every level of the script.
  std::vector<CompletionOption> found;
  for (const CompletionLevel& level : levels)
    for (const CompletionOption& option : level.options)
      if (option.takesValue &&
          std::none_of(found.begin(), found.end(),
                       [&](const CompletionOption& seen) { return seen.names == option.names; }))
        found.push_back(option);
  return found;
}

// Every option that excludes others, once.
std::vector<CompletionOption> ExcludingOptions(const std::vector<CompletionLevel>& levels) {
  std::vector<CompletionOption> found;
  for (const CompletionLevel& level : levels)
    for (const CompletionOption& option : level.options)
      if (!option.excludes.empty() &&
          std::none_of(found.begin(), found.end(),
                       [&](const CompletionOption& seen) { return seen.names == option.names; }))
        found.push_back(option);
  return found;
}

// The case pattern of an option given on the line: "--device|--device=*".
std::string GivenPattern(const CompletionOption& option) {
  std::vector<std::string> patterns;
  for (const std::string& name : option.names) {
    patterns.push_back(name);
    // Only a long option is also matched with its value attached; a short one, or a flag, is
    // matched by the exact word.
    if (option.takesValue && name.starts_with("--")) patterns.push_back(name + "=*");
  }
  return Joined(patterns, "|");
}

std::string FunctionName(const std::string& program) {
  // Hyphens become underscores to keep the function name a plain shell identifier: "my-tool" gives
  // "_my_tool".
  std::string name = "_" + program;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// The case pattern that recognises a subcommand word: "/layout/list" for list under layout.
std::string SubcommandPatterns(const std::vector<CompletionLevel>& levels, const char* separator) {
  // The program's own level is left out, because its path is empty and no typed word leads to it.
  std::vector<std::string> keys;
  for (const CompletionLevel& level : levels)
    if (!level.path.empty()) keys.push_back(LevelKey(level));
  return Joined(keys, separator);
}

}  // namespace

std::vector<CompletionLevel> CompletionLevels(const CLI::App& app) {
  std::vector<CompletionLevel> levels;
  AddLevels(app, {}, {}, levels);
  return levels;
}

std::string BashCompletion(const std::string& program, const std::vector<CompletionLevel>& levels) {
  const std::string function = FunctionName(program);
  std::ostringstream s;
  // The loop stops before COMP_CWORD, the word being typed. A word that extends no known path
  // leaves |level| as it was, so after "-q firmware flash" the level is still "/firmware/flash".
  s << "# bash completion for " << program << ", made by '" << program
    << " completion bash' from its own options.\n"
    << function << "() {\n"
    << "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"\" level=\"\" word words=\"\" files=\"\" "
       "excluded=\"\" i\n"
    << "  [ \"$COMP_CWORD\" -gt 0 ] && prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
    << "  # The words so far that name subcommands, one level below the other.\n"
    << "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
    << "    word=\"${COMP_WORDS[i]}\"\n"
    << "    case \"$level/$word\" in\n"
    << "      " << SubcommandPatterns(levels, "|") << ") level=\"$level/$word\" ;;\n"
    << "    esac\n"
    << "    # An option given excludes those it may not be given with.\n"
    << "    case \"$word\" in\n";
  // Each arm appends to |excluded|, so the exclusions of several given options add up.
  for (const CompletionOption& option : ExcludingOptions(levels))
    s << "      " << GivenPattern(option) << ") excluded=\"$excluded "
      << Joined(option.excludes, " ") << "\" ;;\n";
  s << "    esac\n"
    << "  done\n"
    << "  COMPREPLY=()\n"
    << "  case \"$prev\" in\n";
  // COMPREPLY is emptied before these arms and each arm returns, so an option whose value has no
  // known choices offers nothing rather than the level's commands.
  for (const CompletionOption& option : ValueOptions(levels)) {
    s << "    " << Joined(option.names, "|") << ")\n";
    // The filenames option makes bash add a slash to folders and quote special characters. It is
    // set only where files are offered, so plain words are not treated as paths.
    if (option.takesFile)
      s << "      compopt -o filenames 2>/dev/null\n"
        << "      mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
    else if (!option.values.empty())
      s << "      mapfile -t COMPREPLY < <(compgen -W " << ShellQuoted(Joined(option.values, " "))
        << " -- \"$cur\")\n";
    s << "      return 0 ;;\n";
  }
  s << "  esac\n"
    << "  case \"$level\" in\n";
  for (const CompletionLevel& level : levels) {
    // Subcommands, option names and fixed positional values share one list; compgen -W splits it
    // and keeps the words that begin with |cur|.
    std::vector<std::string> words;
    for (const CompletionCommand& command : level.subcommands)
      words.push_back(command.name);
    for (const CompletionOption& option : level.options)
      words.insert(words.end(), option.names.begin(), option.names.end());
    words.insert(words.end(), level.positionalValues.begin(), level.positionalValues.end());
    // Quoting gives the program's own level, whose key is empty, the valid pattern ''.
    s << "    " << ShellQuoted(LevelKey(level)) << ")\n"
      << "      words=" << ShellQuoted(Joined(words, " "))
      << (level.takesPositional ? "; files=1" : "") << " ;;\n";
  }
  // The spaces around the list make the substitution match whole words: excluding -q removes " -q
  // " and leaves --quiet alone. This has to come before compgen filters the list. File names are
  // then added behind the words by starting mapfile at the current length, unless the word being
  // typed begins with a hyphen.
  s << "  esac\n"
    << "  for word in $excluded; do words=\" $words \"; words=\"${words// $word / }\"; done\n"
    << "  mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
    << "  if [ -n \"$files\" ] && [[ \"$cur\" != -* ]]; then\n"
    << "    compopt -o filenames 2>/dev/null\n"
    << "    mapfile -t -O \"${#COMPREPLY[@]}\" COMPREPLY < <(compgen -f -- \"$cur\")\n"
    << "  fi\n"
    << "  return 0\n"
    << "}\n"
    << "complete -F " << function << " " << program << "\n";
  return s.str();
}

// Follows the steps of BashCompletion in zsh terms. Arrays count from 1 there, so the loop starts
// at 2 to pass over the program's name, and CURRENT is the index of the word being completed.
std::string ZshCompletion(const std::string& program, const std::vector<CompletionLevel>& levels) {
  const std::string function = FunctionName(program);
  // _describe splits an entry at its first unescaped colon, so colons are escaped in the name
  // only: the name "a:b" with the text "c:d" becomes 'a\:b:c:d'.
  const auto described = [](const std::string& name, const std::string& description) {
    std::string escaped;
    for (char c : name)
      escaped += c == ':' ? std::string("\\:") : std::string(1, c);
    return ShellQuoted(escaped + ":" + description);
  };
  std::ostringstream s;
  // compinit looks for the #compdef tag on a file's first line, so nothing may be written before
  // it.
  s << "#compdef " << program << "\n"
    << "# zsh completion for " << program << ", made by '" << program
    << " completion zsh' from its own options.\n"
    << function << "() {\n"
    << "  local level=\"\" word files=\"\" i\n"
    << "  local -a commands options values excluded\n"
    << "  # The words so far that name subcommands, one level below the other.\n"
    << "  for ((i = 2; i < CURRENT; i++)); do\n"
    << "    word=\"${words[i]}\"\n"
    << "    case \"$level/$word\" in\n"
    << "      (" << SubcommandPatterns(levels, "|") << ") level=\"$level/$word\" ;;\n"
    << "    esac\n"
    << "    # An option given excludes those it may not be given with.\n"
    << "    case \"$word\" in\n";
  for (const CompletionOption& option : ExcludingOptions(levels))
    s << "      (" << GivenPattern(option) << ") excluded+=(" << Joined(option.excludes, " ")
      << ") ;;\n";
  s << "    esac\n"
    << "  done\n"
    << "  case \"${words[CURRENT-1]}\" in\n";
  for (const CompletionOption& option : ValueOptions(levels)) {
    s << "    (" << Joined(option.names, "|") << ")\n";
    // A value without a fixed set gets the option's description as a hint, where the bash script
    // shows nothing.
    if (option.takesFile)
      s << "      _files\n";
    else if (option.values.empty())
      s << "      _message " << ShellQuoted(option.description) << "\n";
    else
      s << "      compadd -- " << Joined(option.values, " ") << "\n";
    s << "      return ;;\n";
  }
  s << "  esac\n"
    << "  case \"$level\" in\n";
  for (const CompletionLevel& level : levels) {
    s << "    (" << ShellQuoted(LevelKey(level)) << ")\n";
    std::vector<std::string> commands;
    for (const CompletionCommand& command : level.subcommands)
      commands.push_back(described(command.name, command.description));
    std::vector<std::string> options;
    for (const CompletionOption& option : level.options)
      for (const std::string& name : option.names)
        options.push_back(described(name, option.description));
    s << "      commands=(" << Joined(commands, " ") << ")\n"
      << "      options=(" << Joined(options, " ") << ")\n";
    // |files| and |values| are set only at levels that take such an argument; the closing lines of
    // the script test them to decide what to offer.
    if (level.takesPositional) s << "      files=1\n";
    if (!level.positionalValues.empty()) {
      std::vector<std::string> quoted;
      for (const std::string& value : level.positionalValues)
        quoted.push_back(ShellQuoted(value));
      s << "      values=(" << Joined(quoted, " ") << ")\n";
    }
    s << "      ;;\n";
  }
  // The filter drops the entries that begin with an excluded name and a colon; the colon keeps -q
  // from also removing a name that merely starts with -q. Options are offered only once the word
  // begins with a hyphen, otherwise commands, values and files. The last line calls the function
  // because zsh autoloads the file as its body: the first completion only defines the real
  // function and has to run it as well.
  s << "  esac\n"
    << "  for word in $excluded; do options=(${options:#${word}:*}); done\n"
    << "  if [[ \"$PREFIX\" == -* ]]; then\n"
    << "    _describe -t options option options\n"
    << "  else\n"
    << "    (( ${#commands} )) && _describe -t commands command commands\n"
    << "    (( ${#values} )) && compadd -a values\n"
    << "    [[ -n \"$files\" ]] && _files\n"
    << "  fi\n"
    << "}\n"
    << function << " \"$@\"\n";
  return s.str();
}

void AddCompletionCommand(Cli& cli) {
  CLI::App* completion =
      cli.app().add_subcommand("completion", "print the shell completion script for bash or zsh");
  // Packagers run it at build time; users get the installed scripts, so --help leaves it out.
  completion->group("");
  // The parser writes to this string after this function has returned, so the action shares
  // ownership to keep it alive.
  auto shell = std::make_shared<std::string>();
  completion->add_option("SHELL", *shell, "bash or zsh")
      ->required()
      ->check(CLI::IsMember({"bash", "zsh"}));
  cli.SetAction(*completion, [&cli, shell] {
    const std::vector<CompletionLevel> levels = CompletionLevels(cli.app());
    // The IsMember check lets only "bash" and "zsh" through, so anything but bash is zsh here.
    cli.context().out << (*shell == "bash" ? BashCompletion("quellmarkctl", levels)
                                           : ZshCompletion("quellmarkctl", levels));
    return kExitOk;
  });
}

}  // namespace quellmark::cli
