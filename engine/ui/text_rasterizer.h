#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/ui/text_style.h"

namespace engine::ui {

// A rendered text block: straight RGBA, rows from the top.
struct TextImage {
  int width = 0;
  int height = 0;
  int lineCount = 0;
  std::vector<uint8_t> rgba;
};

// Loads the font libraries and reads the font configuration on a thread of its own, for the
// first TextRasterizer made while it lives, which then finds them ready. For a program that
// knows it will draw text and has other work before (opening a window). At its end the
// thread is waited for, and a configuration nobody took is freed. On the web (fonts in
// the page, no fontconfig) it does nothing.
class FontPreparation {
 public:
  FontPreparation();
  ~FontPreparation();
  FontPreparation(const FontPreparation&) = delete;
  FontPreparation& operator=(const FontPreparation&) = delete;

 private:
  friend class TextRasterizer;
  // The configuration read ahead, once, for the caller to free; null when there is none
  // (no preparation lives, it was taken, or reading it failed).
  static void* TakeConfiguration();

#ifndef __EMSCRIPTEN__
  std::thread thread_;
  void* configuration_ = nullptr;
  bool taken_ = false;
#endif
};

// Renders text with SDL2_ttf in fonts found through fontconfig. Made only when something
// is drawn, so headless runs never touch a font.
class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // False when the font library failed or no font file could be found; Render then
  // gives empty images. `Problem` says why.
  bool Available() const { return available_; }
  const std::string& Problem() const { return problem_; }

  TextImage Render(const TextStyle& style);
  // The font file fontconfig picks for a family (empty: sans-serif), for text that needs
  // Japanese glyphs when `japanese` is set. Empty when none is found.
  std::string FontFileFor(const std::string& family, bool japanese);
  // The lines the text breaks into at this style, before rendering.
  std::vector<std::string> LayoutLines(const TextStyle& style);

 private:
  struct Font;
  Font* OpenFont(const std::string& file, int pixelSize, int outline);
  Font* FontForText(const TextStyle& style, int outline);

  bool available_ = false;
  bool ttfStarted_ = false;
#ifndef __EMSCRIPTEN__
  void* fontConfig_ = nullptr;  // our own fontconfig configuration, freed with us
#endif
  std::string problem_;
  std::map<std::pair<std::string, bool>, std::string> fileByFamily_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine::ui
