/*
 * Converts text between UTF-8 and other encodings through iconv, and reads and writes text files
 * on top of that. Iconv does the raw conversion and records where it stopped; DecodeText and
 * EncodeText turn that into a message, and EncodeText also decodes its own output to prove that
 * nothing changed. Resource names are joined to a data folder whose explicit choice is state
 * shared by the whole process.
 */
#include "engine/text/text.h"

#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/file_write.h"

#ifndef CHROMA_SOURCE_DIR
#define CHROMA_SOURCE_DIR "."
#endif

namespace engine::text {

namespace fs = std::filesystem;

namespace {

// Reads one code point at `i`, moving `i` past it; false at a malformed sequence.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  int length;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return false;
  }
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // is malformed rather than read past the end.
  if (i + size_t(length) > s.size()) return false;
  for (int k = 1; k < length; ++k) {
    unsigned char next = byte(i + size_t(k));
    if ((next & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC, the
    // euro sign.
    cp = (cp << 6) | (next & 0x3F);
  }
  // The minimum for each length rejects overlong forms: C0 80 decodes to 0, below 0x80. On failure
  // i stays at the lead byte, though cp may already have changed.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += size_t(length);
  return true;
}

std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// Shift_JIS by any of its usual names.
bool IsShiftJis(std::string_view encoding) {
  std::string name = Upper(encoding);
  for (const char* alias : {"SHIFT_JIS", "SHIFT-JIS", "SHIFTJIS", "SJIS", "MS_KANJI", "CSSHIFTJIS"})
    if (name == alias) return true;
  return false;
}

struct Converted {
  bool ok = false;
  bool opened = false;  // false: iconv does not know one of the names
  std::string out;
  int error = 0;      // errno of the failure
  size_t offset = 0;  // input offset of the failure
};

Converted Iconv(const std::string& to, const std::string& from, std::string_view in) {
  Converted result;
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    result.error = errno;
    return result;
  }
  result.opened = true;
  // Only a first guess at the size; the loop doubles it whenever iconv reports E2BIG.
  std::string out(in.size() * 2 + 16, '\0');
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  size_t used = 0;
  bool flushing = false;
  for (;;) {
    char* outPtr = out.data() + used;
    size_t outLeft = out.size() - used;
    // A last call without input lets stateful encodings return to their initial state.
    size_t rc = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                         : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    int err = errno;
    used = size_t(outPtr - out.data());
    if (rc != size_t(-1)) {
      if (flushing) break;
      flushing = true;
      continue;
    }
    // iconv has already moved inPtr and inLeft past what it converted, and used marks the output
    // so far. The next round goes on from there, with outPtr taken afresh because resize may move
    // the buffer.
    if (err == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    result.error = err;
    // iconv stops at the start of the sequence it rejects, so the bytes consumed so far give its
    // offset.
    result.offset = in.size() - inLeft;
    iconv_close(cd);
    return result;
  }
  iconv_close(cd);
  out.resize(used);
  result.ok = true;
  result.out = std::move(out);
  return result;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // replaced again.
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

// "'€' (U+20AC), character 5"
std::string DescribeCharacter(std::string_view utf8, size_t offset) {
  // Takes a byte offset but counts characters from 1: for "a€" and offset 1, the loop steps over
  // "a" and the euro sign is reported as character 2.
  size_t index = 1;
  size_t i = 0;
  char32_t cp = 0;
  while (i < offset && NextCodePoint(utf8, i, cp)) ++index;
  size_t start = i;
  if (i >= utf8.size() || !NextCodePoint(utf8, i, cp)) return "character " + std::to_string(index);
  return "'" + std::string(utf8.substr(start, i - start)) + "' (U+" + Hex(unsigned(cp), 4) +
         "), character " + std::to_string(index);
}

std::string UnknownEncoding(std::string_view encoding) {
  return "unknown encoding '" + std::string(encoding) + "'";
}

std::string StripBom(std::string text) {
  // With a start position of 0, rfind tests only the beginning of the text and does not search the
  // rest.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes, size_t* badOffset) {
  size_t i = 0;
  char32_t cp;
  while (i < bytes.size()) {
    // Keeps the start of the sequence for the report: for the bytes 61 C3 28 the offset is 1, the
    // lead byte, although 28 is what breaks the sequence.
    size_t at = i;
    if (!NextCodePoint(bytes, i, cp)) {
      if (badOffset) *badOffset = at;
      return false;
    }
  }
  return true;
}

TextResult DecodeText(std::string_view bytes, std::string_view encoding) {
  bool sjis = IsShiftJis(encoding);
  // iconv gets one fixed name for all the Shift_JIS aliases, while messages keep the name the
  // caller used.
  Converted c = Iconv("UTF-8", sjis ? "SHIFT_JIS" : std::string(encoding), bytes);
  if (!c.ok) {
    if (!c.opened) return TextResult::Fail(UnknownEncoding(encoding));
    if (c.error == EILSEQ)
      return TextResult::Fail("byte 0x" + Hex(static_cast<unsigned char>(bytes[c.offset]), 2) +
                              " at offset " + std::to_string(c.offset) + " is not valid " +
                              std::string(encoding));
    if (c.error == EINVAL)
      return TextResult::Fail("the text ends inside a " + std::string(encoding) +
                              " character (offset " + std::to_string(c.offset) + ")");
    return TextResult::Fail(std::string(encoding) + ": " + std::strerror(c.error));
  }
  // Done on the decoded text, not the bytes: in Shift_JIS 0x5C can also be the second byte of a
  // two-byte character, which must stay intact.
  if (sjis) {
    // The single-byte half is read as ASCII, as everyone writing these files means it.
    c.out = ReplaceAll(std::move(c.out), "\xC2\xA5", "\\");     // ¥ -> backslash
    c.out = ReplaceAll(std::move(c.out), "\xE2\x80\xBE", "~");  // ‾ -> tilde
  }
  return TextResult::Ok(std::move(c.out));
}

TextResult EncodeText(std::string_view utf8, std::string_view encoding) {
  size_t bad = 0;
  // The steps below rely on valid input: DescribeCharacter counts code points, and the loop at the
  // end ignores NextCodePoint's result, so it would never finish if a malformed sequence kept i in
  // place.
  if (!IsValidUtf8(utf8, &bad))
    return TextResult::Fail("the text is not valid UTF-8 (byte 0x" +
                            Hex(static_cast<unsigned char>(utf8[bad]), 2) + " at offset " +
                            std::to_string(bad) + ")");
  std::string target = IsShiftJis(encoding) ? "SHIFT_JIS" : std::string(encoding);
  Converted c = Iconv(target, "UTF-8", utf8);
  if (!c.ok) {
    if (!c.opened) return TextResult::Fail(UnknownEncoding(encoding));
    if (c.error == EILSEQ)
      return TextResult::Fail(DescribeCharacter(utf8, c.offset) + " cannot be written in " +
                              std::string(encoding));
    return TextResult::Fail(std::string(encoding) + ": " + std::strerror(c.error));
  }

  // Some tables write a look-alike instead of failing (¥ as a backslash byte, a wave
  // dash read back as a full-width tilde). Only what reads back the same was held.
  TextResult back = DecodeText(c.out, encoding);
  if (back && back.text == utf8) return TextResult::Ok(std::move(c.out));
  size_t i = 0;
  char32_t cp;
  // The whole text did not survive, so each character is converted alone to name the first
  // culprit. If "¥" went out as byte 0x5C, DecodeText would return a backslash and the comparison
  // would fail here.
  while (i < utf8.size()) {
    size_t start = i;
    NextCodePoint(utf8, i, cp);
    std::string_view one = utf8.substr(start, i - start);
    Converted single = Iconv(target, "UTF-8", one);
    // A default TextResult is not ok, so a character that fails to convert alone counts as a
    // mismatch too.
    TextResult again = single.ok ? DecodeText(single.out, encoding) : TextResult{};
    if (!again || again.text != one)
      return TextResult::Fail(DescribeCharacter(utf8, start) + " has no exact form in " +
                              std::string(encoding));
  }
  // Reached when every character survives alone but the text as a whole does not.
  return TextResult::Fail("the text does not read back the same from " + std::string(encoding));
}

namespace {
fs::path& ChosenDataDirectory() {
  // A static inside the function is built on first use, so the folder can be set even while other
  // globals are still being initialized.
  static fs::path chosen;
  return chosen;
}
}  // namespace

void SetDataDirectory(fs::path directory) {
  ChosenDataDirectory() = std::move(directory);
}

fs::path DataDirectory() {
  if (const fs::path& chosen = ChosenDataDirectory(); !chosen.empty()) return chosen;
  if (const char* dir = std::getenv("CHROMA_DATA_DIR"); dir && *dir) return dir;
  return fs::path(CHROMA_SOURCE_DIR) / "data";
}

fs::path DataPath(const std::string& relative) {
  return DataDirectory() / relative;
}

TextResult ReadTextResource(const std::string& relative) {
  fs::path name(relative);
  // Absolute names must be refused before joining, because the path operator / drops the data
  // folder when its right side is absolute.
  bool escapes = relative.empty() || name.is_absolute() || name.has_root_name();
  // Compares whole path parts: "a..b" passes, while "x/../y" is refused even though it would end
  // up inside the folder.
  for (const auto& part : name)
    if (part == "..") escapes = true;
  if (escapes)
    return TextResult::Fail("text resource '" + relative +
                            "' must be a path inside the data folder");
  return ReadTextFile(DataPath(relative));
}

TextResult ReadTextFile(const fs::path& file, std::string_view encoding) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    return TextResult::Fail("cannot read '" + file.string() +
                            "': " + (fs::exists(file, ec) ? "not a regular file" : "no such file"));
  std::ifstream in(file, std::ios::binary);
  // The whole file in one read where its size is known; what a file that grew meanwhile
  // holds beyond it follows as it comes.
  std::string bytes;
  if (const auto size = fs::file_size(file, ec); !ec && size > 0) {
    bytes.resize(size_t(size));
    in.read(bytes.data(), std::streamsize(size));
    // Trims the buffer to what was really read, in case the file shrank after its size was taken.
    bytes.resize(size_t(in.gcount()));
  }
  // A short read has already set the end-of-file state, so this runs only after a full read or
  // when no size was available, including a reported size of 0.
  if (in.good()) bytes.append(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return TextResult::Fail("cannot read '" + file.string() + "'");

  auto fail = [&](const std::string& why) {
    return TextResult::Fail("'" + file.string() + "': " + why);
  };
  // A named encoding takes precedence over any byte-order mark; one that decodes to U+FEFF at the
  // start is removed afterwards.
  if (!encoding.empty()) {
    TextResult r = DecodeText(bytes, encoding);
    if (!r) return fail(r.error);
    return TextResult::Ok(StripBom(std::move(r.text)));
  }
  // Neither FF nor FE can occur in UTF-8, so these marks cannot be mistaken for UTF-8 text. The
  // mark itself is cut off before decoding, since it only selects the byte order.
  if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0) {
    bool little = bytes[0] == '\xFF';
    TextResult r = DecodeText(std::string_view(bytes).substr(2), little ? "UTF-16LE" : "UTF-16BE");
    if (!r) return fail(r.error);
    return r;
  }
  bytes = StripBom(std::move(bytes));
  size_t bad = 0;
  if (!IsValidUtf8(bytes, &bad))
    return fail("not UTF-8 text (byte 0x" + Hex(static_cast<unsigned char>(bytes[bad]), 2) +
                " at offset " + std::to_string(bad) + ")");
  return TextResult::Ok(std::move(bytes));
}

TextResult WriteTextFile(const fs::path& file, std::string_view utf8, std::string_view encoding) {
  TextResult encoded = EncodeText(utf8, encoding);
  if (!encoded) return TextResult::Fail("cannot write '" + file.string() + "': " + encoded.error);

  std::string error;
  if (!WriteFileWhole(file, encoded.text, error)) return TextResult::Fail(error);
  return TextResult::Ok({});
}

}  // namespace engine::text
