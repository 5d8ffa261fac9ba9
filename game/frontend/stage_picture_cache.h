#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/render/png_image.h"

namespace game {

// Where the pictures of the stage-select list are kept between runs: one PNG file per
// picture, named by its key (StagePictureKey), in a folder of its own. Without a folder
// nothing is kept and every picture is drawn afresh.
class StagePictureCache {
 public:
  StagePictureCache() = default;
  explicit StagePictureCache(std::filesystem::path inputFolder) : folder_(std::move(inputFolder)) {}

  bool Enabled() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path FileFor(const std::string& inputKey) const;

  // The kept picture of `inputKey`, when there is one that reads whole and has the size
  // asked for; anything else (absent, damaged, of another size) is no picture.
  bool Load(const std::string& inputKey, int inputWidth, int inputHeight,
            engine::render::RgbaImage& outImage) const;
  // Keeps the picture, whole or not at all; false with the reason when it cannot.
  bool Store(const std::string& inputKey, const engine::render::RgbaImage& inputImage,
             std::string& outError) const;

 private:
  std::filesystem::path folder_;
};

// Writes pictures into a cache on a worker thread, so that no frame waits for a picture to
// be encoded or for the disk. Where no thread can be started (a browser page) it writes
// at once. A writer that goes drops what it has not begun: the cache only saves time.
class StagePictureCacheWriter {
 public:
  explicit StagePictureCacheWriter(StagePictureCache inputCache);
  ~StagePictureCacheWriter();
  StagePictureCacheWriter(const StagePictureCacheWriter&) = delete;
  StagePictureCacheWriter& operator=(const StagePictureCacheWriter&) = delete;

  void Write(std::string inputKey, engine::render::RgbaImage inputImage);
  // Waits until everything handed over has been written.
  void Finish();
  // Why a write failed, the first time one did; empty otherwise, and after it was taken.
  std::string TakeProblem();

 private:
  void Work();

  StagePictureCache cache_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::pair<std::string, engine::render::RgbaImage>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::string problem_;
  bool problemSeen_ = false;
  std::thread worker_;
};

// The folder the stage select keeps its pictures in, for every later select scene; empty
// (the default, and what headless runs keep): none.
void SetStagePictureFolder(const std::filesystem::path& inputFolder);
const std::filesystem::path& StagePictureFolder();

}  // namespace game
