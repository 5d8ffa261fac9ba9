#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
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
