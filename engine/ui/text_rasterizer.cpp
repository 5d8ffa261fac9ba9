/*
 * Turns styled UTF-8 text into an RGBA picture with SDL_ttf, finding font files through fontconfig
 * or, in the browser build, at fixed paths. The library functions are loaded once into a shared
 * table, and the fontconfig configuration may be read ahead on a thread and handed to a
 * rasterizer. For each text one font is chosen, the text is split into lines that fit the wrap
 * width, and the lines are stamped into coverage maps for fill and outline. These are blended into
 * the final pixels. Font files and opened fonts are cached per rasterizer.
 */
#include "engine/ui/text_rasterizer.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/shared_library.h"
#include "engine/sdl/sdl_library.h"

namespace engine::ui {
namespace {

#ifdef __EMSCRIPTEN__
// Where the browser build puts its fonts (subsets made at build time that hold every
// character of the game's texts).
constexpr const char* kWebSansFont = "/fonts/sans.ttf";
constexpr const char* kWebJapaneseFont = "/fonts/ja.ttf";
#endif

// The font libraries' functions the rasterizer uses, under their own names. They are
// opened with the first rasterizer, so that a run that draws no text (headless) loads
// neither them nor the rasterizers and shapers they bring. The browser build has SDL_ttf
// linked in and no fontconfig.
struct FontApi {
  // The types are taken from the library headers, so the pointers keep the real signatures;
  // decltype does not evaluate its operand and so needs no linked symbol.
  decltype(&::TTF_Init) TTF_Init = nullptr;
  decltype(&::TTF_Quit) TTF_Quit = nullptr;
  decltype(&::TTF_OpenFont) TTF_OpenFont = nullptr;
  decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
  decltype(&::TTF_SetFontOutline) TTF_SetFontOutline = nullptr;
  decltype(&::TTF_GlyphIsProvided32) TTF_GlyphIsProvided32 = nullptr;
  decltype(&::TTF_SizeUTF8) TTF_SizeUTF8 = nullptr;
  decltype(&::TTF_FontLineSkip) TTF_FontLineSkip = nullptr;
  decltype(&::TTF_FontHeight) TTF_FontHeight = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) TTF_RenderUTF8_Blended = nullptr;
#ifndef __EMSCRIPTEN__
  decltype(&::FcInitLoadConfigAndFonts) FcInitLoadConfigAndFonts = nullptr;
  decltype(&::FcConfigDestroy) FcConfigDestroy = nullptr;
  decltype(&::FcNameParse) FcNameParse = nullptr;
  decltype(&::FcLangSetCreate) FcLangSetCreate = nullptr;
  decltype(&::FcLangSetAdd) FcLangSetAdd = nullptr;
  decltype(&::FcPatternAddLangSet) FcPatternAddLangSet = nullptr;
  decltype(&::FcLangSetDestroy) FcLangSetDestroy = nullptr;
  decltype(&::FcPatternAddBool) FcPatternAddBool = nullptr;
  decltype(&::FcConfigSubstitute) FcConfigSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) FcDefaultSubstitute = nullptr;
  decltype(&::FcFontMatch) FcFontMatch = nullptr;
  decltype(&::FcPatternGetString) FcPatternGetString = nullptr;
  decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
#endif
  std::string problem;  // why they could not be had; empty when they were
};

FontApi LoadFonts() {
  FontApi api;
#ifdef __EMSCRIPTEN__
  api.TTF_Init = &::TTF_Init;
  api.TTF_Quit = &::TTF_Quit;
  api.TTF_OpenFont = &::TTF_OpenFont;
  api.TTF_CloseFont = &::TTF_CloseFont;
  api.TTF_SetFontOutline = &::TTF_SetFontOutline;
  api.TTF_GlyphIsProvided32 = &::TTF_GlyphIsProvided32;
  api.TTF_SizeUTF8 = &::TTF_SizeUTF8;
  api.TTF_FontLineSkip = &::TTF_FontLineSkip;
  api.TTF_FontHeight = &::TTF_FontHeight;
  api.TTF_RenderUTF8_Blended = &::TTF_RenderUTF8_Blended;
#else
  SharedLibrary ttf("libSDL2_ttf-2.0.so.0");
  ttf.Find("TTF_Init", api.TTF_Init);
  ttf.Find("TTF_Quit", api.TTF_Quit);
  ttf.Find("TTF_OpenFont", api.TTF_OpenFont);
  ttf.Find("TTF_CloseFont", api.TTF_CloseFont);
  ttf.Find("TTF_SetFontOutline", api.TTF_SetFontOutline);
  ttf.Find("TTF_GlyphIsProvided32", api.TTF_GlyphIsProvided32);
  ttf.Find("TTF_SizeUTF8", api.TTF_SizeUTF8);
  ttf.Find("TTF_FontLineSkip", api.TTF_FontLineSkip);
  ttf.Find("TTF_FontHeight", api.TTF_FontHeight);
  ttf.Find("TTF_RenderUTF8_Blended", api.TTF_RenderUTF8_Blended);
  SharedLibrary fontconfig("libfontconfig.so.1");
  fontconfig.Find("FcInitLoadConfigAndFonts", api.FcInitLoadConfigAndFonts);
  fontconfig.Find("FcConfigDestroy", api.FcConfigDestroy);
  fontconfig.Find("FcNameParse", api.FcNameParse);
  fontconfig.Find("FcLangSetCreate", api.FcLangSetCreate);
  fontconfig.Find("FcLangSetAdd", api.FcLangSetAdd);
  fontconfig.Find("FcPatternAddLangSet", api.FcPatternAddLangSet);
  fontconfig.Find("FcLangSetDestroy", api.FcLangSetDestroy);
  fontconfig.Find("FcPatternAddBool", api.FcPatternAddBool);
  fontconfig.Find("FcConfigSubstitute", api.FcConfigSubstitute);
  fontconfig.Find("FcDefaultSubstitute", api.FcDefaultSubstitute);
  fontconfig.Find("FcFontMatch", api.FcFontMatch);
  fontconfig.Find("FcPatternGetString", api.FcPatternGetString);
  fontconfig.Find("FcPatternDestroy", api.FcPatternDestroy);
  // One message is enough for the caller; a problem with SDL_ttf takes precedence over one with
  // fontconfig.
  api.problem = !ttf.Problem().empty() ? ttf.Problem() : fontconfig.Problem();
#endif
  return api;
}

// Opened once, by the first rasterizer.
const FontApi& Fonts() {
  // Initialising a function static is thread-safe, which is needed because FontPreparation calls
  // this from its own thread. A second caller waits until loading has finished.
  static const FontApi api = LoadFonts();
  return api;
}

// Offset and length are in bytes. Consecutive entries cover the string without gaps, so an offset
// is a valid place to cut it.
struct Codepoint {
  uint32_t value;
  size_t offset;
  size_t length;
};

// Decodes UTF-8; a malformed byte stands for itself as U+FFFD so bad text cannot stall
// the layout.
std::vector<Codepoint> Decode(const std::string& s) {
  std::vector<Codepoint> out;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length: 0xe3 >> 4 is 0xe, so three bytes. Zero
    // marks a byte that cannot start a character.
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xe  ? 3
                 : (c >> 3) == 0x1e ? 4
                                    : 0;
    uint32_t value = 0xfffd;
    // Also catches a character cut short by the end of the string, before the loop below could
    // read past it.
    if (len == 0 || i + len > s.size()) {
      len = 1;
    } else {
      // The mask keeps the payload bits of the first byte. For e3 81 82 it leaves 3, then (3 << 6)
      // | 1 = 193 and (193 << 6) | 2 = 0x3042.
      value = len == 1 ? c : (c & (0x7f >> len));
      bool ok = true;
      for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xc0) != 0x80) ok = false;
        value = (value << 6) | (cc & 0x3f);
      }
      if (!ok) {
        value = 0xfffd;
        // Only the bad first byte is consumed, so a good character right after it is still
        // decoded.
        len = 1;
      }
    }
    out.push_back({value, i, len});
    i += len;
  }
  return out;
}

bool IsWideScript(uint32_t c) {
  // Covers kana, Han characters, Hangul and full-width forms, between which a line may break
  // without a space.
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
         (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
         (c >= 0x20000 && c <= 0x2fa1f);
}

// Japanese punctuation that must not begin a line.
bool ClosesLine(uint32_t c) {
  // Besides punctuation the list holds small kana, the long vowel mark and the ellipsis.
  static const uint32_t kClosing[] = {0x3001, 0x3002, 0xff0c, 0xff0e, 0x300d, 0x300f, 0xff09,
                                      0x3011, 0xff01, 0xff1f, 0x30fc, 0x3063, 0x30c3, 0x3083,
                                      0x3085, 0x3087, 0x30e3, 0x30e5, 0x30e7, 0x2026};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string TrimLeft(std::string s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

}  // namespace

#ifndef __EMSCRIPTEN__
namespace {
// Also guards the taken_ flag. The preparation thread does not lock it, so the thread can be
// joined while the lock is held.
std::mutex preparationMutex;
FontPreparation* livingPreparation = nullptr;  // guarded by preparationMutex
}  // namespace

FontPreparation::FontPreparation() {
  std::lock_guard<std::mutex> lock(preparationMutex);
  // Such an instance starts no thread, and its destructor returns early because it is not the
  // registered one.
  if (livingPreparation) return;  // the first one serves
  try {
    thread_ = std::thread([this] {
      if (Fonts().problem.empty()) configuration_ = Fonts().FcInitLoadConfigAndFonts();
    });
    // Registered only after the thread has started, so a failed start leaves nothing for
    // TakeConfiguration to find.
    livingPreparation = this;
  } catch (const std::system_error&) {
    // No thread to be had: the first rasterizer reads the configuration itself.
  }
}

FontPreparation::~FontPreparation() {
  std::lock_guard<std::mutex> lock(preparationMutex);
  if (livingPreparation != this) return;
  livingPreparation = nullptr;
  // The thread writes configuration_ without a lock; joining is what makes the result complete and
  // visible here.
  if (thread_.joinable()) thread_.join();
  // A configuration that was taken belongs to its taker, and destroying it here as well would free
  // it twice.
  if (configuration_ && !taken_) Fonts().FcConfigDestroy(static_cast<FcConfig*>(configuration_));
}

// Hands the configuration over at most once per preparation, waiting for the thread if it is still
// reading. The result is null when there is no preparation, when it was already taken or when
// reading failed; otherwise the caller owns it.
void* FontPreparation::TakeConfiguration() {
  std::lock_guard<std::mutex> lock(preparationMutex);
  FontPreparation* p = livingPreparation;
  if (!p || p->taken_) return nullptr;
  if (p->thread_.joinable()) p->thread_.join();
  p->taken_ = true;
  return p->configuration_;
}
#else
FontPreparation::FontPreparation() = default;
FontPreparation::~FontPreparation() = default;
void* FontPreparation::TakeConfiguration() {
  return nullptr;
}
#endif

// Owns one opened font. It must be destroyed before TTF_Quit, which the rasterizer's destructor
// sees to.
struct TextRasterizer::Font {
  TTF_Font* handle = nullptr;
  ~Font() {
    if (handle) Fonts().TTF_CloseFont(handle);
  }
};

// Starts the libraries step by step. A failure records its reason in problem_ and returns with
// available_ not set, and the destructor then undoes just the steps that were completed.
TextRasterizer::TextRasterizer() {
  const std::string& missing = !sdl::Sdl().problem.empty() ? sdl::Sdl().problem : Fonts().problem;
  if (!missing.empty()) {
    problem_ = "font library cannot be loaded: " + missing;
    return;
  }
  if (Fonts().TTF_Init() != 0) {
    problem_ = std::string("font library failed to start: ") + sdl::Sdl().SDL_GetError();
    return;
  }
  ttfStarted_ = true;
#ifdef __EMSCRIPTEN__
  if (FontFileFor("", false).empty()) {
    problem_ = std::string("no font at ") + kWebSansFont;
    return;
  }
#else
  // A configuration of our own rather than the library-wide one, so that it can be
  // handed back whole (leak checkers see the shared one as lost); read ahead when a
  // preparation did so.
  fontConfig_ = FontPreparation::TakeConfiguration();
  if (!fontConfig_) fontConfig_ = Fonts().FcInitLoadConfigAndFonts();
  if (!fontConfig_) {
    problem_ = "fontconfig failed to start";
    return;
  }
  // A trial lookup of the default family. It needs fontConfig_, so it comes after that is set, and
  // its answer stays in the cache.
  if (FontFileFor("", false).empty()) {
    problem_ = "no font found through fontconfig";
    return;
  }
#endif
  available_ = true;
}

TextRasterizer::~TextRasterizer() {
  // Members are destroyed only after this body, which would be after TTF_Quit, so the fonts are
  // closed explicitly first.
  fonts_.clear();
#ifndef __EMSCRIPTEN__
  if (fontConfig_) Fonts().FcConfigDestroy(static_cast<FcConfig*>(fontConfig_));
#endif
  if (ttfStarted_) Fonts().TTF_Quit();
}

// Finds a font file for a family, with Japanese support if asked. An empty result means none was
// found, and it is cached like any other so that the search is not repeated.
std::string TextRasterizer::FontFileFor(const std::string& family, bool japanese) {
  const auto key = std::make_pair(family, japanese);
  if (auto it = fileByFamily_.find(key); it != fileByFamily_.end()) return it->second;
  std::string file;
#ifdef __EMSCRIPTEN__
  // The page has no font library to ask: it carries one sans-serif and one Japanese font,
  // whatever the family.
  const char* path = japanese ? kWebJapaneseFont : kWebSansFont;
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) file = path;
#else
  const std::string name = family.empty() ? "sans-serif" : family;
  if (FcPattern* pattern = Fonts().FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()))) {
    if (japanese) {
      FcLangSet* langs = Fonts().FcLangSetCreate();
      Fonts().FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
      Fonts().FcPatternAddLangSet(pattern, FC_LANG, langs);
      // The pattern holds its own copy of the language set, so this one can be released.
      Fonts().FcLangSetDestroy(langs);
    }
    // Texts come in arbitrary pixel sizes, so bitmap fonts with fixed sizes are excluded.
    Fonts().FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfig* config = static_cast<FcConfig*>(fontConfig_);
    // FcFontMatch expects both substitutions to have been applied to the pattern beforehand.
    Fonts().FcConfigSubstitute(config, pattern, FcMatchPattern);
    Fonts().FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = Fonts().FcFontMatch(config, pattern, &result)) {
      FcChar8* path = nullptr;
      // The path points into match, so it is copied into file before match is destroyed.
      if (Fonts().FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
      Fonts().FcPatternDestroy(match);
    }
    Fonts().FcPatternDestroy(pattern);
  }
#endif
  fileByFamily_[key] = file;
  return file;
}

TextRasterizer::Font* TextRasterizer::OpenFont(const std::string& file, int pixelSize,
                                               int outline) {
  // The outline is a setting of the opened font, so it is part of the key: fill and outline of one
  // text need two separate handles.
  const auto key = std::make_tuple(file, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  auto font = std::make_unique<Font>();
  font->handle = Fonts().TTF_OpenFont(file.c_str(), pixelSize);
  if (font->handle && outline > 0) Fonts().TTF_SetFontOutline(font->handle, outline);
  Font* raw = font->handle ? font.get() : nullptr;
  // A failure is stored as null, so a file that cannot be opened is tried only once per size and
  // outline. The map keeps ownership; callers get a borrowed pointer.
  fonts_[key] = raw ? std::move(font) : nullptr;
  return raw;
}

// Picks a single font for the whole text: the family's own if it has every character, otherwise
// the Japanese one. If that cannot be opened, the first choice is used in spite of the missing
// characters.
TextRasterizer::Font* TextRasterizer::FontForText(const TextStyle& style, int outline) {
  Font* primary = OpenFont(FontFileFor(style.font, false), style.pixelSize, outline);
  if (primary) {
    bool covered = true;
    for (const Codepoint& c : Decode(style.text)) {
      // Line breaks are never drawn and spaces leave no mark, so neither should force a change of
      // font.
      if (c.value == '\n' || c.value == ' ') continue;
      if (!Fonts().TTF_GlyphIsProvided32(primary->handle, c.value)) {
        covered = false;
        break;
      }
    }
    if (covered) return primary;
  }
  // The Japanese font holds Latin letters too, so the whole text moves to it.
  Font* fallback = OpenFont(FontFileFor(style.font, true), style.pixelSize, outline);
  return fallback ? fallback : primary;
}

// Splits the text at line breaks and then wraps each paragraph to wrapWidth; zero or less turns
// wrapping off. Widths are those of the font without outline. An empty text gives one empty line,
// while an unavailable rasterizer or font gives none.
std::vector<std::string> TextRasterizer::LayoutLines(const TextStyle& style) {
  std::vector<std::string> lines;
  if (!available_ || style.pixelSize <= 0) return lines;
  Font* font = FontForText(style, 0);
  if (!font) return lines;
  auto widthOf = [&](const std::string& s) {
    int w = 0, h = 0;
    // A failed measurement counts as width 0, so the text is treated as fitting.
    if (s.empty() || Fonts().TTF_SizeUTF8(font->handle, s.c_str(), &w, &h) != 0) return 0;
    return w;
  };

  size_t start = 0;
  // The comparison includes the end of the text, so "a\n" gives "a" and then an empty line.
  while (start <= style.text.size()) {
    size_t end = style.text.find('\n', start);
    if (end == std::string::npos) end = style.text.size();
    const std::string paragraph = style.text.substr(start, end - start);
    start = end + 1;
    if (style.wrapWidth <= 0 || widthOf(paragraph) <= style.wrapWidth) {
      lines.push_back(paragraph);
      if (end == style.text.size()) break;
      continue;
    }
    // Unbreakable pieces: a word with its trailing spaces, or one wide-script character
    // with the punctuation that must follow it.
    std::vector<std::string> pieces;
    const std::vector<Codepoint> cps = Decode(paragraph);
    // For example, "go to 東京。" becomes "go ", "to ", "東" and "京。".
    for (size_t i = 0; i < cps.size();) {
      size_t j = i + 1;
      if (IsWideScript(cps[i].value)) {
        while (j < cps.size() && ClosesLine(cps[j].value)) ++j;
      } else {
        while (j < cps.size() && cps[j].value != ' ' && !IsWideScript(cps[j].value)) ++j;
        while (j < cps.size() && cps[j].value == ' ') ++j;
      }
      const size_t from = cps[i].offset;
      const size_t to = j < cps.size() ? cps[j].offset : paragraph.size();
      pieces.push_back(paragraph.substr(from, to - from));
      i = j;
    }
    std::string line;
    for (const std::string& piece : pieces) {
      const std::string candidate = line + piece;
      // Trailing spaces do not count against the width. The first piece is accepted even if too
      // wide and is then cut by the loop below.
      if (line.empty() || widthOf(TrimRight(candidate)) <= style.wrapWidth) {
        line = candidate;
      } else {
        lines.push_back(TrimRight(line));
        line = TrimLeft(piece);
      }
      // A piece wider than the whole line is cut between characters.
      while (widthOf(TrimRight(line)) > style.wrapWidth) {
        const std::vector<Codepoint> lc = Decode(line);
        // A single character wider than the limit has to stay as it is; there is no second
        // character to cut at.
        if (lc.size() < 2) break;
        size_t keep = 1;  // characters that stay on this line: at least one
        // Tries one more character at a time. With characters 10 wide and a limit of 35, keep
        // stops at 3, and a run of eight becomes lines of 3, 3 and 2.
        while (keep + 1 < lc.size() &&
               widthOf(line.substr(0, lc[keep + 1].offset)) <= style.wrapWidth)
          ++keep;
        lines.push_back(line.substr(0, lc[keep].offset));
        line = line.substr(lc[keep].offset);
      }
    }
    lines.push_back(TrimRight(line));
    if (end == style.text.size()) break;
  }
  return lines;
}

// Draws the laid out lines into two coverage maps, one for the fill and one for the outline, and
// blends them into straight RGBA. The image comes back in its initial state when there is no text,
// no usable size or no font.
TextImage TextRasterizer::Render(const TextStyle& style) {
  TextImage image;
  if (!available_ || style.text.empty() || style.pixelSize <= 0) return image;
  Font* fill = FontForText(style, 0);
  if (!fill) return image;
  const int outline = std::max(0, style.outlinePixels);
  // If the outlined font cannot be opened the text is drawn without an outline, though the margin
  // for it remains.
  Font* edge = outline > 0 ? FontForText(style, outline) : nullptr;

  const std::vector<std::string> lines = LayoutLines(style);
  const int lineSkip =
      std::max(1, int(std::lround(Fonts().TTF_FontLineSkip(fill->handle) * style.lineSpacing)));
  const int fontHeight = Fonts().TTF_FontHeight(fill->handle);
  std::vector<int> widths;
  // Starting at 1 keeps the image from having no width when the lines are empty.
  int width = 1;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty()) Fonts().TTF_SizeUTF8(fill->handle, line.c_str(), &w, &h);
    widths.push_back(w);
    width = std::max(width, w);
  }
  image.lineCount = int(lines.size());
  image.width = width + 2 * outline;
  // The last line needs the full font height, not just a skip: three lines with skip 20, height 24
  // and outline 2 give 40 + 24 + 4 = 68.
  image.height = std::max(1, lineSkip * (int(lines.size()) - 1) + fontHeight) + 2 * outline;
  const size_t pixels = size_t(image.width) * size_t(image.height);
  // Coverage of the fill and of the outline, composed at the end.
  std::vector<uint8_t> fillCover(pixels, 0), edgeCover(edge ? pixels : 0, 0);

  // Draws one line with its top left corner at (x0, y0) and merges its alpha into a coverage map.
  // A line that fails to render is left out.
  auto stamp = [&](Font* font, const std::string& line, int x0, int y0,
                   std::vector<uint8_t>& into) {
    SDL_Surface* rendered =
        Fonts().TTF_RenderUTF8_Blended(font->handle, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // RGBA32 means the bytes are in the order R, G, B, A on any machine, so the alpha is at offset
    // 3.
    SDL_Surface* rgba = sdl::Sdl().SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    sdl::Sdl().SDL_FreeSurface(rendered);
    if (!rgba) return;
    sdl::Sdl().SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
      const int ty = y0 + y;
      // Parts of the rendered line that fall outside the image are dropped, since writing them
      // would leave the map.
      if (ty < 0 || ty >= image.height) continue;
      for (int x = 0; x < rgba->w; ++x) {
        const int tx = x0 + x;
        if (tx < 0 || tx >= image.width) continue;
        uint8_t& cell = into[size_t(ty) * image.width + tx];
        // Taking the maximum lets overlapping lines keep the stronger coverage instead of erasing
        // each other. Rows are stepped by pitch, as a surface may pad them.
        cell = std::max(cell, bytes[size_t(y) * rgba->pitch + size_t(x) * 4 + 3]);
      }
    }
    sdl::Sdl().SDL_UnlockSurface(rgba);
    sdl::Sdl().SDL_FreeSurface(rgba);
  };

  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // The room left beside this line: with width 100 and a line of 60 it is 40, so x moves by 0,
    // 40 or 20 for left, right or centre.
    const int free = width - widths[i];
    const int x = outline + (style.horizontalSide < 0   ? 0
                             : style.horizontalSide > 0 ? free
                                                        : free / 2);
    const int y = outline + int(i) * lineSkip;
    stamp(fill, lines[i], x, y, fillCover);
    // The outlined picture is larger by the outline on each side, so starting that much earlier
    // lines it up with the fill.
    if (edge) stamp(edge, lines[i], x - outline, y - outline, edgeCover);
  }

  image.rgba.resize(pixels * 4);
  const glm::vec4 fc = glm::vec4(style.fillColor) / 255.0f;
  const glm::vec4 oc = glm::vec4(style.outlineColor) / 255.0f;
  for (size_t p = 0; p < pixels; ++p) {
    const float af = fc.a * float(fillCover[p]) / 255.0f;
    const float ao = edge ? oc.a * float(edgeCover[p]) / 255.0f : 0.0f;
    // The fill lies over the outline, which shows only through the part the fill leaves open. With
    // af = 0.5 and ao = 1 the result is opaque, half of each colour.
    const float a = af + ao * (1.0f - af);
    glm::vec3 rgb = glm::vec3(fc);
    // Dividing by the combined alpha gives straight rather than premultiplied colour. Fully
    // transparent pixels keep the fill colour, which avoids dividing by zero.
    if (a > 0.0f) rgb = (glm::vec3(fc) * af + glm::vec3(oc) * ao * (1.0f - af)) / a;
    image.rgba[p * 4 + 0] = uint8_t(std::lround(rgb.r * 255.0f));
    image.rgba[p * 4 + 1] = uint8_t(std::lround(rgb.g * 255.0f));
    image.rgba[p * 4 + 2] = uint8_t(std::lround(rgb.b * 255.0f));
    image.rgba[p * 4 + 3] = uint8_t(std::lround(a * 255.0f));
  }
  return image;
}

}  // namespace engine::ui
