#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::text {

// The outcome of reading, converting or writing text: the text (UTF-8, or the encoded
// bytes for EncodeText) or a message that says what went wrong and where.
struct TextResult {
  bool ok = false;
  std::string text;
  std::string error;

  explicit operator bool() const { return ok; }
  static TextResult Ok(std::string text) { return {true, std::move(text), {}}; }
  static TextResult Fail(std::string error) { return {false, {}, std::move(error)}; }
};

// ---- the data folder: the one set with SetDataDirectory, else $CHROMA_DATA_DIR if set,
// else data/ of the source tree
std::filesystem::path DataDirectory();
// Picks the data folder for the rest of the process; an empty path goes back to the
// environment and the source tree.
void SetDataDirectory(std::filesystem::path directory);
std::filesystem::path DataPath(const std::string& relative);

// A text resource from the data folder, decoded to UTF-8. `relative` must stay inside the
// folder (no absolute path, no "..").
TextResult ReadTextResource(const std::string& relative);

// A text file decoded to UTF-8. Without an encoding: UTF-8 (a byte-order mark is dropped)
// or UTF-16 with a byte-order mark; bytes that are not valid UTF-8 are an error, not
// replaced. With an encoding: decoded from it (see EncodeText for the names).
TextResult ReadTextFile(const std::filesystem::path& file, std::string_view encoding = {});

// UTF-8 text to the bytes of a named encoding (any name iconv knows). A character the
// encoding cannot hold exactly is an error naming it and its position: nothing is dropped,
// replaced or mapped to a look-alike.
//
// "Shift_JIS" (also "SJIS", "Shift-JIS", "MS_Kanji") is ASCII in the single-byte half, as
// Shift_JIS files are read in practice, plus JIS X 0201 katakana and JIS X 0208: so "\"
// and "~" round-trip, while "¥" and "‾", which would share their bytes, are errors. The
// Windows extensions (①, ～ ...) are not in it; ask for "CP932" for those.
TextResult EncodeText(std::string_view utf8, std::string_view encoding);
// Bytes of a named encoding to UTF-8; a byte sequence that is not valid there is an error.
TextResult DecodeText(std::string_view bytes, std::string_view encoding);

// Encodes first, so text that cannot be written leaves no file behind; an existing file
// is replaced only once the new one is complete (engine/core/file_write.h); a failure gives
// the system's reason. `ok` with empty text on success.
TextResult WriteTextFile(const std::filesystem::path& file, std::string_view utf8,
                         std::string_view encoding);

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF). `badOffset` receives the offset of the first bad byte.
bool IsValidUtf8(std::string_view bytes, size_t* badOffset = nullptr);

}  // namespace engine::text
