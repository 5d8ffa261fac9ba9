#pragma once
#include <string>

namespace app {

// What the command line asked for. Runners read it; new options go here and in main.cpp.
struct GameOptions {
  std::string scene = "TitleScene";
  int stage = -1;          // --stage: opened as the stage select opens it; -1: --scene as it is
  std::string prefs;       // the preference store file; empty: the default (headless: memory)
  int frames = 0;          // 0: until the window closes (headless: a default count)
  std::string screenshot;  // PNG of the last frame, then exit
  bool headless = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool timing = false;        // print start-up and per-frame CPU times
  double startSeconds = 0.0;  // steady-clock time when main began
  std::string replay;        // headless: play this replay through the pointer and report the result
  std::string stageFile;     // a stage file in place of data/stages/stages.csv
  bool exportStage = false;  // write the opened stage's file into the working directory
  bool diagnostics = false;  // the developer read-outs over every scene
  std::string diagnosticsCamera;  // "move" or "slide": a camera mover on every main camera
  std::string dataDir;            // the data folder; empty: found from where the game is
  std::string icon;               // draw the game's icon into this PNG file, then exit
  int iconSize = 256;             // its width and height
};

}  // namespace app
