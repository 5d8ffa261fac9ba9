#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/screen_draw.h"
#include "game/frontend/stage_picture_cache.h"
#include "game/stagedata/stage_file.h"

namespace game {

class ButtonEachStage;

// Gives the open stages of the list their pictures, a few a frame so the list opens at
// once and stays smooth: first the stages in view where the list opens, then outwards. A
// picture is read from the cache when the cache holds one for the stage's record as it is
// now, else drawn from the record and kept in the cache. Each picture becomes a texture
// once; the textures go with the scene.
class StagePictures : public engine::Component {
 public:
  static constexpr int kDefaultPicturesPerFrame = 3;

  // ---- scene configuration
  std::vector<stagefile::StageData> records;           // records[n - 1] is stage n, as in the file
  std::vector<engine::Ref<ButtonEachStage>> _Buttons;  // by stage number
  StagePictureCache cache;
  int picturesPerFrame = kDefaultPicturesPerFrame;
  int stagesPerColumn = 4;

  // ---- what it did
  int picturesRead = 0;   // from the cache
  int picturesDrawn = 0;  // from the record
  bool IsDone() const { return started_ && queue_.empty(); }
  size_t Waiting() const { return queue_.size(); }
  // Waits until every picture drawn so far is in the cache (written in the background).
  void FinishWriting();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The record of stage `inputStageNumber`, or null when the file holds none.
  const stagefile::StageData* RecordOf(int inputStageNumber) const;

 private:
  void MakePicture(int inputStageNumber);

  std::vector<int> queue_;  // stage numbers, next first
  std::vector<engine::render::TextureId> textures_;
  std::unique_ptr<StagePictureCacheWriter> writer_;
  bool started_ = false;
};

}  // namespace game
