// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/AnsiCodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace quellmark {
namespace {

// Picks the Windows ANSI code page for a POSIX locale name and converts between that code page and
// UTF-16 through iconv. The locale name is split into language, territory and modifier; special
// cases are tried first, then the language table, then the fallback. Encoding goes one character
// at a time so that it can substitute and stop at whole characters, while decoding converts as far
// as it can and restarts after each bad byte. Each conversion opens its own iconv handle, so the
// calls share no state.
struct LanguageCodePage {
  std::string_view language;
  int codePage;
};

// Languages whose Windows locales use another ANSI code page than 1252.
constexpr std::array<LanguageCodePage, 44> kLanguageCodePages = {{
    {"cs", 1250}, {"sk", 1250}, {"pl", 1250}, {"hu", 1250},  {"sl", 1250}, {"hr", 1250},
    {"bs", 1250}, {"ro", 1250}, {"sq", 1250}, {"ru", 1251},  {"uk", 1251}, {"be", 1251},
    {"bg", 1251}, {"mk", 1251}, {"sr", 1251}, {"kk", 1251},  {"ky", 1251}, {"tt", 1251},
    {"mn", 1251}, {"ba", 1251}, {"tg", 1251}, {"el", 1253},  {"tr", 1254}, {"az", 1254},
    {"uz", 1254}, {"he", 1255}, {"iw", 1255}, {"yi", 1255},  {"ar", 1256}, {"fa", 1256},
    {"ur", 1256}, {"ps", 1256}, {"ug", 1256}, {"ckb", 1256}, {"et", 1257}, {"lv", 1257},
    {"lt", 1257}, {"vi", 1258}, {"th", 874},  {"ja", 932},   {"zh", 936},  {"ko", 949},
    {"lo", 874},  {"sd", 1256},
}};

const char* IconvName(int codePage) {
  switch (codePage) {
    case 874:
      return "CP874";
    case 932:
      return "CP932";
    case 936:
      return "CP936";
    case 949:
      return "CP949";
    case 950:
      return "CP950";
    case 1250:
      return "CP1250";
    case 1251:
      return "CP1251";
    case 1253:
      return "CP1253";
    case 1254:
      return "CP1254";
    case 1255:
      return "CP1255";
    case 1256:
      return "CP1256";
    case 1257:
      return "CP1257";
    case 1258:
      return "CP1258";
    default:
      // A number not listed is treated as 1252 rather than refused, so a new code page in the
      // language table needs a case here as well.
      return "CP1252";
  }
}

// The UTF-16 code units of one character, little-endian, as iconv reads "UTF-16LE".
void AppendUnit(std::string& out, char16_t unit) {
  // Low byte first whatever the host's byte order: U+010D becomes 0x0D, 0x01.
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Owns one iconv handle and closes it on destruction. Copying is disabled because two owners would
// close the same handle twice. Check valid() before calling Convert.
class IconvConverter {
 public:
  // iconv_open takes the target encoding first, then the source.
  IconvConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~IconvConverter() {
    if (valid()) iconv_close(handle_);
  }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports failure as (iconv_t)-1
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of |in| into |out| (appending). False when some input could not be converted;
  // |consumed| tells how much was.
  bool Convert(const char* in, std::size_t inSize, std::string& out, std::size_t& consumed) {
    // Puts the converter back into its initial state, so nothing left from an earlier call, such
    // as one that failed midway, affects this input.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    // iconv's signature wants a non-const pointer, though it does not write to the input.
    char* inPointer = const_cast<char*>(in);
    std::size_t inLeft = inSize;
    std::array<char, 64> buffer{};
    bool ok = true;
    while (inLeft > 0) {
      char* outPointer = buffer.data();
      std::size_t outLeft = buffer.size();
      // iconv advances the pointers and lowers the counts as it goes, also when it fails, so
      // inLeft shows where it stopped.
      const std::size_t result = iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft);
      out.append(buffer.data(), buffer.size() - outLeft);
      // E2BIG only means that the buffer is full: its contents were just appended, and the next
      // round goes on with the rest. Other errors mean an invalid, unconvertible or incomplete
      // character.
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
        ok = false;
        break;
      }
    }
    // Converters that hold back a character to combine it with the next one release it here.
    char* outPointer = buffer.data();
    std::size_t outLeft = buffer.size();
    iconv(handle_, nullptr, nullptr, &outPointer, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    // After a failure this is the offset of the first byte that was not converted; DecodeAnsi
    // relies on that to step over it.
    consumed = inSize - inLeft;
    return ok;
  }

 private:
  iconv_t handle_;
};

}  // namespace

// Takes the name apart: "sr_RS.UTF-8@latin" gives language "sr", territory "RS" and modifier
// "latin", hence 1250. The encoding part is dropped, as it does not affect the result. Matching is
// case-sensitive.
int AnsiCodePageOfLocale(std::string_view localeName) {
  const std::size_t modifierAt = localeName.find('@');
  const std::string_view modifier =
      modifierAt == std::string_view::npos ? std::string_view{} : localeName.substr(modifierAt + 1);
  const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  const std::size_t territoryAt = name.find('_');
  const std::string_view language = name.substr(0, territoryAt);
  const std::string_view territory =
      territoryAt == std::string_view::npos ? std::string_view{} : name.substr(territoryAt + 1);

  // The special cases have to come before the table, which holds one code page per language:
  // "zh_TW" is 950 here, while "zh_CN" and plain "zh" are 936.
  if (language == "zh") {
    return (territory == "TW" || territory == "HK" || territory == "MO") ? 950 : 936;
  }
  if (language == "sr" && modifier == "latin") return 1250;
  if ((language == "uz" || language == "az") && modifier == "cyrillic") return 1251;
  for (const LanguageCodePage& entry : kLanguageCodePages) {
    if (entry.language == language) return entry.codePage;
  }
  return kFallbackAnsiCodePage;
}

int UserAnsiCodePage() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the environment is only set at start-up
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset, as POSIX has it, and the next one is
    // tried.
    if (value != nullptr && *value != '\0') return AnsiCodePageOfLocale(value);
  }
  return kFallbackAnsiCodePage;
}

AnsiText EncodeAnsi(std::u16string_view text, int codePage, std::size_t maxBytes) {
  AnsiText result;
  IconvConverter converter(IconvName(codePage), "UTF-16LE");
  if (!converter.valid()) {
    result.converted = false;
    return result;
  }
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t units = 1;
    if (IsHighSurrogate(text[position]) && position + 1 < text.size() &&
        IsLowSurrogate(text[position + 1])) {
      // A surrogate pair is one character and goes to iconv as a whole; its halves would each be
      // refused.
      units = 2;
    }
    std::string character;
    bool lone = units == 1 && (IsHighSurrogate(text[position]) || IsLowSurrogate(text[position]));
    for (std::size_t i = 0; i < units; ++i)
      AppendUnit(character, text[position + i]);

    std::string encoded;
    std::size_t consumed = 0;
    // A lone surrogate skips the conversion. The assignment below replaces whatever a failed
    // conversion had already put into the string.
    if (lone || !converter.Convert(character.data(), character.size(), encoded, consumed)) {
      encoded.assign(1, static_cast<char>(kAnsiDefaultCharacter));
      result.substituted = true;
    }
    // Stops at the first character that does not fit, even if a shorter one follows. With maxBytes
    // 3 and two characters of two bytes each, the first is kept, giving 2 bytes and unitsEncoded
    // 1.
    if (result.bytes.size() + encoded.size() > maxBytes) break;
    result.bytes.insert(result.bytes.end(), encoded.begin(), encoded.end());
    result.unitsEncoded += units;
    position += units;
  }
  return result;
}

std::u16string DecodeAnsi(std::span<const std::uint8_t> bytes, int codePage) {
  std::u16string text;
  IconvConverter converter("UTF-16LE", IconvName(codePage));
  if (!converter.valid()) return text;
  std::size_t position = 0;
  while (position < bytes.size()) {
    std::string utf16;
    std::size_t consumed = 0;
    const bool ok = converter.Convert(reinterpret_cast<const char*>(bytes.data() + position),
                                      bytes.size() - position, utf16, consumed);
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
      // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into the
      // upper bits: 0x0D, 0x01 gives U+010D.
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(utf16[i]) |
                                           (static_cast<unsigned char>(utf16[i + 1]) << 8)));
    }
    position += consumed;
    // The position is now at the byte that failed. Stepping over it guarantees progress: a failure
    // at offset 3 adds U+FFFD and decoding resumes at offset 4.
    if (!ok) {
      text.push_back(u'\uFFFD');
      ++position;
    }
  }
  return text;
}

}  // namespace quellmark
