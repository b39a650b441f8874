// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/SharedLayoutJson.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "layout/KeyNaming.h"
#include "layout/KeyRecords.h"
#include "layout/KeyWords.h"
#include "layout/LayoutDocument.h"
#include "layout/LayoutEditor.h"
#include "util/HexText.h"

namespace quellmark {
namespace {

using nlohmann::json;

// Writes a shared layout as JSON text and reads such text back, giving a line with a refusal where
// one is known. Reading parses the text twice: the first pass notes the line of each value and the
// first repeated member name, the second builds the JSON tree, which carries no lines. Syntax
// errors are reported first, then a repeated name, and only then are the contents checked. The
// checks name values by JSON pointer, which leads to the noted line, and the first one that fails
// ends the reading with an exception.
constexpr char kTextContext[] = "LayoutTexts";

// The context must equal the literal in the QT_TRANSLATE_NOOP calls: the translation tool files
// each text under that literal, and the lookup goes by this one.
TranslatableText Sentence(const char* source) {
  return {kTextContext, source};
}

std::string Utf8Of(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text)).toStdString();
}

std::u16string Utf16Of(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

// The records a layout's keys send their codes by, as the dialog builds them.
KeyRecordTable RecordsOf(int layout) {
  LayoutEditor editor;
  editor.Open(layout);
  return editor.Document().records;
}

// ---- Where each value stands ----

// A member name as one step of a JSON pointer.
std::string PointerStep(const std::string& name) {
  std::string step;
  for (const char c : name) {
    // Both characters have a meaning in a JSON pointer, so "a/b~c" becomes "/a~1b~0c". Unescaped,
    // a member named "keys/0" would share its pointer with the first element of "keys".
    if (c == '~') {
      step += "~0";
    } else if (c == '/') {
      step += "~1";
    } else {
      step.push_back(c);
    }
  }
  return "/" + step;
}

// An iterator over the text that tells how far the parser has read.
class ReadingPosition {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ReadingPosition() = default;
  ReadingPosition(const char* at, const char* begin, std::size_t* read)
      : at_(at), begin_(begin), read_(read) {}
  reference operator*() const { return *at_; }
  ReadingPosition& operator++() {
    ++at_;
    *read_ = static_cast<std::size_t>(at_ - begin_);
    return *this;
  }
  ReadingPosition operator++(int) {
    ReadingPosition before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ReadingPosition& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  const char* begin_ = nullptr;
  // Copies of the iterator share this counter, so the count reaches ValueLines even though the
  // parser works on copies of its own. The counter must outlive them.
  std::size_t* read_ = nullptr;
};

// The line of each value, by its JSON pointer ("/keys/3/codes/0"), and the first member an
// object has twice (the parser would keep the later one without a word).
class ValueLines final : public nlohmann::json_sax<json> {
 public:
  // The counter is held by reference because it moves while the parser runs. It has to be the one
  // that the iterators update.
  ValueLines(std::string_view text, const std::size_t& read) : text_(text), read_(read) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    // The line is stored before the new level is pushed, while Pointer still names the object
    // itself; after the push it would name something inside it.
    lines_[Pointer()] = Line();
    levels_.push_back({false, 0, {}, {}});
    return true;
  }
  bool key(string_t& name) override {
    Level& level = levels_.back();
    // Names are collected per object, so each key entry may have its own "codes". Only the first
    // repeat in the text is kept, with the line of the later occurrence.
    if (!level.names.insert(name).second && !duplicate_) duplicate_ = {Line(), name};
    level.name = name;
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override {
    lines_[Pointer()] = Line();
    levels_.push_back({true, 0, {}, {}});
    return true;
  }
  bool end_array() override { return End(); }
  // Returning false ends the pass. The byte is kept so that the error can be given a line
  // afterwards.
  bool parse_error(std::size_t byte, const std::string&, const json::exception&) override {
    errorByte_ = byte;
    return false;
  }
  // Where the text stopped being JSON; 0 while it is.
  std::size_t ErrorByte() const { return errorByte_; }

  int LineOf(const std::string& pointer) const {
    // 0 is also what a problem without a line carries, so a pointer that was not recorded needs no
    // special handling.
    const auto found = lines_.find(pointer);
    return found == lines_.end() ? 0 : found->second;
  }
  const std::optional<std::pair<int, std::string>>& Duplicate() const { return duplicate_; }

 private:
  // One object or array that is still open. An array uses index, the place of the element being
  // read; an object uses name, the member being read, and the names it has had so far.
  struct Level {
    bool array;
    std::size_t index;
    std::string name;
    std::set<std::string> names;
  };

  bool Value() {
    lines_[Pointer()] = Line();
    Next();
    return true;
  }
  bool End() {
    // The closed level goes first, so that Next counts it as a finished element of the array
    // around it.
    levels_.pop_back();
    Next();
    return true;
  }
  void Next() {
    // In an object the next member name moves the place on, so only arrays count. After the
    // outermost value closes there is no level left to advance.
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
  }
  std::string Pointer() const {
    std::string pointer;
    // For the second code of the first key the open levels are an object at "keys", an array at 0,
    // an object at "codes" and an array at 1, which gives "/keys/0/codes/1". The outermost value
    // has the empty pointer.
    for (const Level& level : levels_) {
      pointer += level.array ? "/" + std::to_string(level.index) : PointerStep(level.name);
    }
    return pointer;
  }
  // The line of the last character read that is not a blank: a number is known only once the
  // character after it has been read.
  int Line() const {
    std::size_t at = std::min(read_, text_.size());
    while (at > 0 && (text_[at - 1] == ' ' || text_[at - 1] == '\t' || text_[at - 1] == '\n' ||
                      text_[at - 1] == '\r'))
      --at;
    if (at > 0) --at;
    return 1 +
           static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(at), '\n'));
  }

  std::string_view text_;
  const std::size_t& read_;
  std::vector<Level> levels_;
  std::map<std::string, int> lines_;
  std::optional<std::pair<int, std::string>> duplicate_;
  std::size_t errorByte_ = 0;
};

// ---- Reading ----

// Thrown from deep in the checks with the first problem; caught once, in ReadSharedLayoutJson.
struct Refusal {
  SharedLayoutProblem problem;
};

class DocumentReader {
 public:
  explicit DocumentReader(const ValueLines& lines) : lines_(lines) {}

  // Since this does not return, code after a call may rely on the condition that was tested, as
  // KeyOfText does when it dereferences found.slot.
  [[noreturn]] void Refuse(const std::string& pointer, TranslatableText reason) const {
    throw Refusal{{lines_.LineOf(pointer), std::move(reason)}};
  }

  // |value| of the JSON type |type| ("string", "array", ...), named |name| in the refusal.
  void Expect(bool right, const std::string& pointer, const std::string& name,
              const char* type) const {
    if (right) return;
    Refuse(pointer, Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "\"%1\" must be a JSON %2"))
                        .Arg(name)
                        .Arg(std::string(type)));
  }

  // Only the members |known|; each of |required| there.
  void CheckMembers(const json& object, const std::string& pointer,
                    std::initializer_list<const char*> known,
                    std::initializer_list<const char*> required) const {
    // Unknown members are looked for before missing ones, so a misspelt required name is reported
    // on its own line and by the name the file uses. A missing member has no line, so the object's
    // line stands in for it.
    for (const auto& member : object.items()) {
      const std::string& name = member.key();
      const bool isKnown =
          std::any_of(known.begin(), known.end(), [&](const char* k) { return name == k; });
      if (!isKnown) {
        Refuse(pointer + PointerStep(name),
               Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "unknown member \"%1\"")).Arg(name));
      }
    }
    for (const char* name : required) {
      if (!object.contains(name)) {
        Refuse(
            pointer,
            Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "\"%1\" is missing")).Arg(std::string(name)));
      }
    }
  }

  // A key or a code named as a text: "58 (Shift)", "marker (△)" or any word a --remap takes.
  KeySlot KeyOfText(int layout, const std::string& text, const std::string& pointer) const {
    std::string word = text;
    std::optional<std::string> label;
    // The text is split only when digits alone or the marker word stand before " ("; anything else
    // goes to the lookup whole. In "58 (Shift)" the opening is at 2 and the size is 10, so the
    // label is the 5 characters from 4 on. Empty text has no " (", so back() is not called on it.
    if (const std::size_t open = text.find(" ("); open != std::string::npos && text.back() == ')') {
      const std::string head = text.substr(0, open);
      if (!head.empty() &&
          (std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
           head == kMarkerWord)) {
        word = head;
        label = text.substr(open + 2, text.size() - open - 3);
      }
    }
    const KeyLookup found = FindKeyByWord(layout, word);
    if (!found.slot)
      Refuse(pointer, TranslatableText::Verbatim("\"" + text + "\": " + found.problem));
    // The label may be left out, but a given one must agree with the layout. That way a wrong
    // number beside a right label is refused instead of remapping another key.
    if (label && *label != KeyLabel(layout, *found.slot)) {
      Refuse(pointer,
             Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "\"%1\": key %2 shows \"%3\" under %4"))
                 .Arg(text)
                 .Arg(KeyNumberText(*found.slot))
                 .Arg(KeyLabel(layout, *found.slot))
                 .Arg(Utf8Of(LayoutCatalogue::Name(layout))));
    }
    return *found.slot;
  }

  std::u16string Name(const json& object, const char* name, int& line) const {
    const std::string pointer = std::string("/") + name;
    // A name may be absent: it is then empty, and the caller's line stays 0.
    if (!object.contains(name)) return {};
    const json& value = object.at(name);
    Expect(value.is_string(), pointer, name, "string");
    std::u16string text = Utf16Of(value.get<std::string>());
    // This counts UTF-16 units. Whether the name also fits in bytes depends on the code page and
    // is found out by BuildSharedLayout.
    if (text.size() > kDeviceNameSize) {
      Refuse(pointer, Sentence(QT_TRANSLATE_NOOP("LayoutTexts",
                                                 "\"%1\" has %2 characters; a name has at most 16"))
                          .Arg(std::string(name))
                          .Arg(text.size()));
    }
    line = lines_.LineOf(pointer);
    return text;
  }

  SharedLayout Read(const json& document) const {
    if (!document.is_object()) {
      Refuse("", Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "a layout file is one JSON object")));
    }
    // This has to come before the at() calls below. For an absent member at() throws a JSON
    // exception, while the code around Read catches only Refusal.
    CheckMembers(document, "", {"format", "version", "layout", "usbName", "bluetoothName", "keys"},
                 {"format", "version", "layout", "keys"});
    const json& format = document.at("format");
    Expect(format.is_string(), "/format", "format", "string");
    if (format.get<std::string>() != kSharedLayoutFormat) {
      Refuse("/format", Sentence(QT_TRANSLATE_NOOP("LayoutTexts",
                                                   "this is not a layout file: \"format\" is "
                                                   "\"%1\", not \"%2\""))
                            .Arg(format.get<std::string>())
                            .Arg(std::string(kSharedLayoutFormat)));
    }
    const json& version = document.at("version");
    // The number must be written as an integer: 1 is accepted, 1.0 is a floating-point value and
    // is refused. dump() puts whatever the file has into the message.
    if (!version.is_number_integer() || version.get<long long>() != kSharedLayoutVersion) {
      Refuse("/version", Sentence(QT_TRANSLATE_NOOP("LayoutTexts",
                                                    "format version %1 is unknown; this program "
                                                    "reads version %2"))
                             .Arg(version.dump())
                             .Arg(kSharedLayoutVersion));
    }

    SharedLayout layout;
    const json& name = document.at("layout");
    Expect(name.is_string(), "/layout", "layout", "string");
    const std::optional<int> index = LayoutCatalogue::FindLayout(Utf16Of(name.get<std::string>()));
    if (!index) {
      std::string names;
      for (int each = 0; each < LayoutCatalogue::LayoutCount(); ++each)
        names += (each == 0 ? "" : ", ") + Utf8Of(LayoutCatalogue::Name(each));
      Refuse("/layout",
             Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "unknown layout \"%1\"; the layouts are %2"))
                 .Arg(name.get<std::string>())
                 .Arg(names));
    }
    layout.layout = *index;
    layout.usbName = Name(document, "usbName", layout.usbNameLine);
    layout.bluetoothName = Name(document, "bluetoothName", layout.bluetoothNameLine);

    const json& keys = document.at("keys");
    Expect(keys.is_array(), "/keys", "keys", "array");
    layout.keysLine = lines_.LineOf("/keys");
    // The records are built once and passed to each key, since building them means opening an
    // editor.
    const KeyRecordTable records = RecordsOf(layout.layout);
    std::map<KeySlot, int> seen;
    for (std::size_t at = 0; at < keys.size(); ++at) {
      SharedKey key = ReadKey(layout.layout, records, keys[at], "/keys/" + std::to_string(at));
      // Repeats are found by slot, because one key can be named by number in one entry and by text
      // in another. emplace leaves an existing entry alone, so the line reported is the first one.
      if (const auto [earlier, fresh] = seen.emplace(key.key, key.line); !fresh) {
        Refuse("/keys/" + std::to_string(at),
               Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "key %1 is given twice, first on line %2"))
                   .Arg(KeyNumberText(key.key))
                   .Arg(earlier->second));
      }
      layout.keys.push_back(std::move(key));
    }
    // The file may list keys in any order; sorting gives the slot order that SharedLayout states.
    // Repeats are already refused, so no two keys compare equal.
    std::sort(layout.keys.begin(), layout.keys.end(),
              [](const SharedKey& a, const SharedKey& b) { return a.key < b.key; });
    return layout;
  }

 private:
  SharedKey ReadKey(int layout, const KeyRecordTable& records, const json& entry,
                    const std::string& pointer) const {
    Expect(entry.is_object(), pointer, "keys", "object");
    CheckMembers(entry, pointer, {"key", "codes", "combination"}, {"key", "codes"});
    SharedKey key;
    key.line = lines_.LineOf(pointer);
    const json& named = entry.at("key");
    const std::string keyPointer = pointer + "/key";
    if (named.is_number_integer()) {
      // The range is tested on the wide value before the conversion to int, where 4294967297 would
      // turn into 1 and pass for a real key.
      const std::optional<KeySlot> slot = named.get<long long>() < kFirstPrintedNumber ||
                                                  named.get<long long>() > kLastPrintedNumber
                                              ? std::nullopt
                                              : SlotOfPrintedNumber(named.get<int>());
      if (!slot) {
        Refuse(keyPointer, Sentence(QT_TRANSLATE_NOOP("LayoutTexts",
                                                      "no key is numbered %1; the numbers beside "
                                                      "the keys run 1-111"))
                               .Arg(named.dump()));
      }
      key.key = *slot;
    } else {
      Expect(named.is_string(), keyPointer, "key", "number or string");
      key.key = KeyOfText(layout, named.get<std::string>(), keyPointer);
    }
    // Tested after the two ways of naming a key have met, so a number and a text are refused
    // alike.
    if (LayoutCatalogue::Kind(key.key) == SlotKind::kVendorFunction) {
      Refuse(keyPointer, Sentence(QT_TRANSLATE_NOOP("LayoutTexts",
                                                    "key %1 is a vendor-function key, which "
                                                    "cannot be remapped"))
                             .Arg(DescribeKey(layout, key.key)));
    }

    const json& codes = entry.at("codes");
    const std::string codesPointer = pointer + "/codes";
    Expect(codes.is_array(), codesPointer, "codes", "array");
    if (codes.empty()) {
      Refuse(codesPointer, Sentence(QT_TRANSLATE_NOOP("LayoutTexts",
                                                      "key %1 has no codes; a key without codes "
                                                      "is not remapped, so leave it out"))
                               .Arg(DescribeKey(layout, key.key)));
    }
    // With this refusal, the cap in BuildSharedLayout does not shorten a list that came from a
    // file.
    if (codes.size() > static_cast<std::size_t>(kMaxCodesPerKey)) {
      Refuse(
          codesPointer,
          Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "key %1 has %2 codes; a key holds at most %3"))
              .Arg(DescribeKey(layout, key.key))
              .Arg(codes.size())
              .Arg(kMaxCodesPerKey));
    }
    // Codes keep the file's order and may repeat; only the keys are sorted.
    for (std::size_t at = 0; at < codes.size(); ++at) {
      const std::string codePointer = codesPointer + "/" + std::to_string(at);
      Expect(codes[at].is_string(), codePointer, "codes", "string");
      key.codes.push_back(ReadCode(layout, records, codes[at].get<std::string>(), codePointer));
    }

    if (entry.contains("combination")) {
      const json& combination = entry.at("combination");
      Expect(combination.is_boolean(), pointer + "/combination", "combination", "boolean");
      key.combination = combination.get<bool>();
    }
    return key;
  }

  std::uint8_t ReadCode(int layout, const KeyRecordTable& records, const std::string& text,
                        const std::string& pointer) const {
    // A code that no key of the layout sends, as "0x32".
    if (text.size() == 4 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[2])) &&
        std::isxdigit(static_cast<unsigned char>(text[3]))) {
      // Both characters are known to be hexadecimal digits, so stoi cannot throw, and the value is
      // at most 255: "0x32" gives 50. Text of another length, such as "0x3", is looked up as a key
      // instead.
      return static_cast<std::uint8_t>(std::stoi(text.substr(2), nullptr, 16));
    }
    const KeySlot source = KeyOfText(layout, text, pointer);
    if (LayoutCatalogue::Kind(source) == SlotKind::kVendorFunction) {
      Refuse(pointer, Sentence(QT_TRANSLATE_NOOP("LayoutTexts",
                                                 "key %1 is a vendor-function key, whose code "
                                                 "cannot be assigned"))
                          .Arg(DescribeKey(layout, source)));
    }
    // What is stored is the code that the named key sends under this layout, not the number in the
    // text.
    return CodeOfSlot(records, source);
  }

  const ValueLines& lines_;
};

// The line of the character at |byte| (counted from 1, as the parser counts it).
int LineOfByte(std::string_view text, std::size_t byte) {
  const std::size_t before = std::min(byte > 0 ? byte - 1 : 0, text.size());
  return 1 +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(before), '\n'));
}

// The parser's reason without its own prefix and position: "syntax error while parsing ...".
std::string ParseReason(std::string what) {
  // "[json.exception.out_of_range.406] number overflow ...": the reason without the library's tag.
  if (what.starts_with("[json.exception.")) {
    if (const std::size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
  }
  const std::size_t column = what.find("column ");
  const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

std::string JsonString(std::u16string_view text) {
  // dump() adds the quotes and escapes quotes, backslashes and control characters within the name.
  return json(Utf8Of(text)).dump();
}

}  // namespace

TranslatableText SharedLayoutProblem::Described() const {
  // Lines count from 1, so 0 means that the problem belongs to no line.
  if (line <= 0) return reason;
  return Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "line %1: %2")).Arg(line).Arg(reason);
}

std::string SharedLayoutToJson(const SharedLayout& layout) {
  // Putting the text together piece by piece keeps the members in this order and each key on one
  // line; dumping a whole json object would sort its members by name.
  const KeyRecordTable records = RecordsOf(layout.layout);
  std::string text = "{\n";
  text += "  \"format\": " + json(std::string(kSharedLayoutFormat)).dump() + ",\n";
  text += "  \"version\": " + std::to_string(kSharedLayoutVersion) + ",\n";
  text += "  \"layout\": " + JsonString(LayoutCatalogue::Name(layout.layout)) + ",\n";
  text += "  \"usbName\": " + JsonString(layout.usbName) + ",\n";
  text += "  \"bluetoothName\": " + JsonString(layout.bluetoothName) + ",\n";
  text += "  \"keys\": [";
  for (std::size_t at = 0; at < layout.keys.size(); ++at) {
    const SharedKey& key = layout.keys[at];
    // A printed number is written as a JSON number, which ReadKey takes in its integer branch. A
    // key without one is written as the marker word, a string, and goes through KeyOfText when
    // read.
    const json number = LayoutCatalogue::PrintedNumber(key.key)
                            ? json(*LayoutCatalogue::PrintedNumber(key.key))
                            : json(std::string(kMarkerWord));
    std::string codes;
    for (const std::uint8_t code : key.codes) {
      // A code that some key sends is written as that key's description. Any other becomes a
      // hexadecimal text such as "0x32" for 50, the form ReadCode recognises before it looks for a
      // key.
      const std::optional<KeySlot> source = KeyOfCode(records, code);
      codes += (codes.empty() ? "" : ", ") +
               json(source ? DescribeKey(layout.layout, *source) : "0x" + HexText(code, 2)).dump();
    }
    text += std::string(at == 0 ? "\n" : ",\n") + "    {\"key\": " + number.dump() +
            ", \"codes\": [" + codes +
            "], \"combination\": " + (key.combination ? "true" : "false") + "}";
  }
  // Without keys the brackets close on the same line as "[]"; otherwise the closing one gets its
  // own line.
  text += layout.keys.empty() ? "]\n" : "\n  ]\n";
  text += "}\n";
  return text;
}

SharedLayoutRead ReadSharedLayoutJson(std::string_view text) {
  SharedLayoutRead read;
  // The text may come from a caller that did not use ReadSharedLayoutFile, so the limit is applied
  // here as well.
  if (text.size() > kSharedLayoutSizeLimit) {
    read.problem.reason = Sentence(QT_TRANSLATE_NOOP("LayoutTexts",
                                                     "the file has %1 bytes; a layout file has "
                                                     "at most %2"))
                              .Arg(text.size())
                              .Arg(kSharedLayoutSizeLimit);
    return read;
  }
  std::size_t position = 0;
  ValueLines lines(text, position);
  // The result of this pass is not looked at: text that fails here fails in json::parse too. That
  // call supplies the reason, and lines supplies the byte where it happened.
  json::sax_parse(ReadingPosition(text.data(), text.data(), &position),
                  ReadingPosition(text.data() + text.size(), text.data(), &position), &lines);
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& error) {
    // A syntax error, or a number no value holds ("1E99999"): both said where the text stops
    // being a layout file's JSON.
    read.problem = {LineOfByte(text, lines.ErrorByte()),
                    Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "this is not JSON: %1"))
                        .Arg(ParseReason(error.what()))};
    return read;
  }
  // This relies on the first pass, since document holds just one of the two values by now.
  if (const auto& duplicate = lines.Duplicate()) {
    read.problem = {
        duplicate->first,
        Sentence(QT_TRANSLATE_NOOP("LayoutTexts", "\"%1\" is given twice")).Arg(duplicate->second)};
    return read;
  }
  try {
    // A refusal is thrown before the assignment happens, so read.layout is left untouched and only
    // the problem is filled in.
    read.layout = DocumentReader(lines).Read(document);
  } catch (const Refusal& refusal) {
    read.problem = refusal.problem;
  }
  return read;
}

}  // namespace quellmark
