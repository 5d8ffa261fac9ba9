/*
 * Start lists the open stages that have a button and a record, ordered by distance from the middle
 * of the opening view. Update takes a few from the front of queue_ each frame, and MakePicture
 * loads or draws each one, turns it into a texture and gives it to the button. New drawings also
 * go to writer_, which exists only when the cache has a folder. OnDestroy ends the writer and
 * frees the textures.
 */
#include "game/frontend/stage_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/world.h"
#include "game/frontend/button_each_stage.h"
#include "game/frontend/stage_picture.h"
#include "game/services/stage_manager.h"

namespace game {

const stagefile::StageData* StagePictures::RecordOf(int inputStageNumber) const {
  // Tested before the cast, which would turn a negative number into a huge index. Stage 1 is
  // records[0]; stage 0 has no record, so Start never queues it.
  if (inputStageNumber < 1 || size_t(inputStageNumber) > records.size()) return nullptr;
  const stagefile::StageData& record = records[size_t(inputStageNumber - 1)];
  return HasStageRecord(record) ? &record : nullptr;
}

void StagePictures::Start() {
  started_ = true;
  if (cache.Enabled()) writer_ = std::make_unique<StagePictureCacheWriter>(cache);
  // The column the list opens at first, then those either side of it, nearest first.
  const int columns = std::max(1, (int(_Buttons.size()) + stagesPerColumn - 1) / stagesPerColumn);
  const float opening = StageManager::selectHorizontalNormalizedPosition * float(columns - 1);
  std::vector<int> stages;
  for (int n = 0; n < int(_Buttons.size()); ++n) {
    ButtonEachStage* button = _Buttons[size_t(n)].Get();
    if (button && button->isOpen && RecordOf(n)) stages.push_back(n);
  }
  // Where the list opens, the left edge of the view is at `opening`; the view holds some
  // five columns, so its middle lies two further on.
  const float middle = opening + 2.0f;
  // With 80 buttons, 4 to a column, there are 20 columns; position 0.5 opens at 9.5 and the middle
  // is 11.5. Columns 11 and 12 are then equally near, and the stable sort keeps the lower stage
  // numbers first.
  std::stable_sort(stages.begin(), stages.end(), [&](int a, int b) {
    return std::abs(float(a / stagesPerColumn) - middle) <
           std::abs(float(b / stagesPerColumn) - middle);
  });
  queue_ = std::move(stages);
}

void StagePictures::FinishWriting() {
  if (writer_) writer_->Finish();
}

void StagePictures::Update() {
  if (writer_) {
    // Pictures are drawn again next time; nothing the player has is at stake.
    if (const std::string problem = writer_->TakeProblem(); !problem.empty())
      GetWorld().GetLog().Write("Stage pictures are not kept: " + problem);
  }
  for (int i = 0; i < picturesPerFrame && !queue_.empty(); ++i) {
    const int stage = queue_.front();
    queue_.erase(queue_.begin());
    MakePicture(stage);
  }
}

void StagePictures::MakePicture(int inputStageNumber) {
  const stagefile::StageData* record = RecordOf(inputStageNumber);
  ButtonEachStage* button = size_t(inputStageNumber) < _Buttons.size()
                                ? _Buttons[size_t(inputStageNumber)].Get()
                                : nullptr;
  // Looked up again because frames may have passed since Start queued the stage.
  if (!record || !button) return;
  constexpr int w = StagePictureSize::kWidth, h = StagePictureSize::kHeight;
  const std::string key = StagePictureKey(*record, w, h);
  engine::render::RgbaImage image;
  if (cache.Load(key, w, h, image)) {
    ++picturesRead;
  } else {
    image = DrawStagePicture(*record, w, h);
    ++picturesDrawn;
    // The writer gets copies, as the image is still needed for the texture below.
    if (writer_) writer_->Write(key, image);
  }
  auto* drawer = GetWorld().TryGet<engine::render::ScreenDrawer>();
  // Without a drawer the picture is still counted and handed to the cache, but no texture is made.
  if (!drawer) return;
  const engine::render::TextureId texture =
      drawer->CreateTexture(image.width, image.height, image.pixels.data());
  textures_.push_back(texture);
  button->SetPicture(texture);
}

void StagePictures::OnDestroy() {
  // Waits for the picture being written, if there is one, and drops those still queued.
  writer_.reset();
  if (auto* drawer = GetWorld().TryGet<engine::render::ScreenDrawer>())
    for (engine::render::TextureId texture : textures_) drawer->DestroyTexture(texture);
  textures_.clear();
}

}  // namespace game
