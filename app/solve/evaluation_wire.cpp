/*
 * Packs requests and evaluations into byte strings and unpacks them again. A request is the
 * limits, a 32-bit count and then that many actions; an evaluation is its bare bytes. Decoding
 * accepts only an exact fit, so fields must be taken in the order they were put.
 */
#include "app/solve/evaluation_wire.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace solve {

namespace {

// Copying raw bytes is defined only for such types; a string or vector member would send a
// pointer, so adding one must fail to build.
static_assert(std::is_trivially_copyable_v<Evaluation>);
static_assert(std::is_trivially_copyable_v<EvaluationLimits>);
static_assert(std::is_trivially_copyable_v<game::ReplayAction>);

template <class T>
void Put(std::string& bytes, const T& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Take(const std::string& bytes, size_t& at, T& value) {
  // `at` never passes the end, so the subtraction cannot wrap around.
  if (bytes.size() - at < sizeof value) return false;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  at += sizeof value;
  return true;
}

}  // namespace

std::string EncodeRequest(const EvaluationRequest& request) {
  std::string bytes;
  Put(bytes, request.limits);
  Put(bytes, uint32_t(request.replay.actions.size()));
  for (const game::ReplayAction& action : request.replay.actions) Put(bytes, action);
  return bytes;
}

std::optional<EvaluationRequest> DecodeRequest(const std::string& bytes) {
  EvaluationRequest request;
  size_t at = 0;
  uint32_t count = 0;
  if (!Take(bytes, at, request.limits) || !Take(bytes, at, count)) return std::nullopt;
  // Checked before the resize, so a wrong count cannot ask for a huge block; dividing also avoids
  // overflow in count times size.
  if ((bytes.size() - at) / sizeof(game::ReplayAction) < count) return std::nullopt;
  request.replay.actions.resize(count);
  for (game::ReplayAction& action : request.replay.actions) Take(bytes, at, action);
  // Left-over bytes mean that count and contents disagree.
  if (at != bytes.size()) return std::nullopt;
  return request;
}

std::string EncodeEvaluation(const Evaluation& evaluation) {
  std::string bytes;
  Put(bytes, evaluation);
  return bytes;
}

std::optional<Evaluation> DecodeEvaluation(const std::string& bytes) {
  Evaluation evaluation;
  size_t at = 0;
  if (!Take(bytes, at, evaluation) || at != bytes.size()) return std::nullopt;
  return evaluation;
}

}  // namespace solve
