// Fuzz target of the stage-file reader: any text is read without a crash or undefined
// behaviour, and a file the reader takes is written back by the writer and read again to the
// same stages (floats to the writer's seven digits).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/stagedata/stage_file.h"

namespace {

using namespace game::stagefile;

bool Close(float inputA, float inputB) {
  if (inputA == inputB) return true;
  return std::fabs(inputA - inputB) <= 1e-6f * std::fmax(std::fabs(inputA), std::fabs(inputB));
}

bool Close(const glm::vec3& inputA, const glm::vec3& inputB) {
  return Close(inputA.x, inputB.x) && Close(inputA.y, inputB.y) && Close(inputA.z, inputB.z);
}

bool Same(const StageData& inputA, const StageData& inputB) {
  if (!Close(inputA.enterTimeInterval, inputB.enterTimeInterval) ||
      inputA.enterPeopleMax != inputB.enterPeopleMax ||
      inputA.enterPeopleColor != inputB.enterPeopleColor ||
      inputA.stageStarPeople != inputB.stageStarPeople ||
      !Close(inputA.entrancePosition, inputB.entrancePosition) ||
      !Close(inputA.goalPosition, inputB.goalPosition) ||
      inputA.InitBGColor != inputB.InitBGColor || inputA.StageDataCount != inputB.StageDataCount ||
      inputA.stageObject.size() != inputB.stageObject.size())
    return false;
  for (size_t k = 0; k < inputA.stageObject.size(); ++k) {
    const StageObject& a = inputA.stageObject[k];
    const StageObject& b = inputB.stageObject[k];
    if (a.templateName != b.templateName || a.tagName != b.tagName || a.isStatic != b.isStatic ||
        !Close(a.position, b.position) || !Close(a.rotation, b.rotation) ||
        !Close(a.scale, b.scale))
      return false;
  }
  return true;
}

// What a record reads back as when it differs from an empty one only in ways the writer
// leaves out: colours past the walker count.
StageData AsWritten(StageData inputStage) {
  inputStage.enterPeopleColor.resize(size_t(inputStage.enterPeopleMax));
  return inputStage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inputData, size_t inputSize) {
  const std::string_view text(reinterpret_cast<const char*>(inputData), inputSize);
  const StageReadResult read = ReadStageFile(text);
  if (!read.Ok()) {
    if (!read.file.stageData.empty() || read.error->line < 1) __builtin_trap();
    return 0;
  }
  const StageWriteResult written = WriteStageFile(read.file);
  if (!written.Ok()) __builtin_trap();  // the writer takes whatever the reader took
  const StageReadResult again = ReadStageFile(written.text);
  if (!again.Ok() || again.file.stageMax != read.file.stageMax ||
      again.file.stageData.size() != read.file.stageData.size())
    __builtin_trap();
  for (size_t n = 0; n < read.file.stageData.size(); ++n) {
    const StageData expected = AsWritten(read.file.stageData[n]);
    const StageData& found = again.file.stageData[n];
    // A record left out because it equals an empty one reads back empty.
    if (!Same(found, expected) && !(expected == StageData{} && found == StageData{}))
      __builtin_trap();
  }
  return 0;
}
