/*
 * Keeps pictures as PNG files named by key and writes them from one worker thread. Write puts a
 * picture on queue_ and wakes Work, which takes the pictures in order and passes each to
 * StagePictureCache::Store. mutex_ guards the queue, the two flags and the problem text while the
 * worker runs. wake_ signals new work or the stop; done_ tells Finish that a picture is through.
 */
#include "game/frontend/stage_picture_cache.h"

#include <algorithm>
#include <system_error>

namespace game {

namespace {

// Built on first use, so it is ready whichever file asks first. It starts empty, which means no
// folder.
std::filesystem::path& FolderSetting() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void SetStagePictureFolder(const std::filesystem::path& inputFolder) {
  FolderSetting() = inputFolder;
}

const std::filesystem::path& StagePictureFolder() {
  return FolderSetting();
}

std::filesystem::path StagePictureCache::FileFor(const std::string& inputKey) const {
  return folder_ / (inputKey + ".png");
}

// A browser page has no disk to keep pictures on (and links no PNG coder): there the cache
// keeps nothing.
#ifdef __EMSCRIPTEN__

bool StagePictureCache::Load(const std::string&, int, int, engine::render::RgbaImage&) const {
  return false;
}

bool StagePictureCache::Store(const std::string&, const engine::render::RgbaImage&,
                              std::string& outError) const {
  outError = "a browser page keeps no files";
  return false;
}

#else

// outImage is assigned only on success; after a false return it still holds what the caller put
// there.
bool StagePictureCache::Load(const std::string& inputKey, int inputWidth, int inputHeight,
                             engine::render::RgbaImage& outImage) const {
  if (!Enabled()) return false;
  const std::filesystem::path file = FileFor(inputKey);
  std::error_code error;
  // With the error_code form, a missing or unreadable folder counts as no picture instead of
  // throwing.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  engine::render::RgbaImage image;
  std::string reason;
  // Pixels asked for: 320 x 180 gives 57600. A negative side counts as 0, since the cast to size_t
  // would turn it into a huge number.
  const size_t expected = size_t(std::max(inputWidth, 0)) * size_t(std::max(inputHeight, 0));
  if (!engine::render::ReadPng(file.string(), image, reason, expected)) return false;
  // The pixel count alone does not settle the shape: 180 x 320 is 57600 too.
  if (image.width != inputWidth || image.height != inputHeight) return false;
  outImage = std::move(image);
  return true;
}

bool StagePictureCache::Store(const std::string& inputKey,
                              const engine::render::RgbaImage& inputImage,
                              std::string& outError) const {
  if (!Enabled()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  // create_directories also returns false when the folder is already there, so only the error code
  // tells a failure.
  if (error) {
    outError = "cannot make '" + folder_.string() + "': " + error.message();
    return false;
  }
  // Read again at every opening of the list: packed to read quickly rather than small.
  return engine::render::WritePng(FileFor(inputKey).string(), inputImage, outError,
                                  engine::render::PngPacking::QUICK_TO_READ);
}

#endif

StagePictureCacheWriter::StagePictureCacheWriter(StagePictureCache inputCache)
    : cache_(std::move(inputCache)) {
#ifndef __EMSCRIPTEN__
  worker_ = std::thread([this] { Work(); });
#endif
}

// Waiting pictures are dropped, but one already being stored is finished: the join waits for it.
StagePictureCacheWriter::~StagePictureCacheWriter() {
  {
    // Set under the lock, so the worker cannot miss the stop between testing its condition and
    // falling asleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void StagePictureCacheWriter::Write(std::string inputKey, engine::render::RgbaImage inputImage) {
  // Without a worker the picture is stored here, on the caller's thread, and is done when Write
  // returns.
  if (!worker_.joinable()) {
    std::string error;
    if (!cache_.Store(inputKey, inputImage, error) && !problemSeen_) {
      problem_ = error;
      problemSeen_ = true;
    }
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.emplace_back(std::move(inputKey), std::move(inputImage));
  }
  wake_.notify_one();
}

void StagePictureCacheWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: Work takes a picture off before storing it, and busy_ covers
  // that time.
  done_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::string StagePictureCacheWriter::TakeProblem() {
  std::lock_guard<std::mutex> lock(mutex_);
  // problemSeen_ stays set, so later failures are not reported again.
  return std::exchange(problem_, std::string());
}

void StagePictureCacheWriter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    // Moved out first, because pop_front destroys the element.
    auto [key, image] = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Unlocked while encoding and writing, so Write can add pictures meanwhile. busy_ is already
    // set, so Finish cannot slip through here.
    lock.unlock();
    std::string error;
    const bool stored = cache_.Store(key, image, error);
    lock.lock();
    if (!stored && !problemSeen_) {
      problem_ = error;
      problemSeen_ = true;
    }
    busy_ = false;
    done_.notify_all();
  }
  busy_ = false;
  done_.notify_all();
}

}  // namespace game
