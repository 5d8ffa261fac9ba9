#pragma once
#include <cstdint>
#include <string>

#include "engine/render/png_image.h"
#include "game/stagedata/stage_file.h"

namespace game {

// The picture of a stage in the stage-select list, drawn from its stage-file record: the
// stage's blocks, entrance and goal over its first background colour, as the stage
// camera frames them on a 16:9 screen (16 x 9 world units about the origin), drawn small
// in the game's style: soft shadows, a darker rim round each block, and the blocks of the
// background's colour, hidden when the stage starts, only faintly there.
struct StagePictureSize {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;
  static constexpr float kViewHalfWidth = 8.0f;
  static constexpr float kViewHalfHeight = 4.5f;
};

// True when the record holds a stage (a record the file leaves out is empty).
bool HasStageRecord(const stagefile::StageData& inputRecord);

// Draws the picture of `inputRecord`, `inputWidth` x `inputHeight` pixels.
engine::render::RgbaImage DrawStagePicture(const stagefile::StageData& inputRecord,
                                           int inputWidth = StagePictureSize::kWidth,
                                           int inputHeight = StagePictureSize::kHeight);

// What the picture of a record is known by: a digest of the record as the stage exporter
// writes it, of the picture's size and of the way pictures are drawn, so that any edit of
// the record, or of the drawing, gives a new name. 16 hexadecimal digits.
std::string StagePictureKey(const stagefile::StageData& inputRecord,
                            int inputWidth = StagePictureSize::kWidth,
                            int inputHeight = StagePictureSize::kHeight);

}  // namespace game
