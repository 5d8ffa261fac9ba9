#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

// The sparks of a walker's burst: a handful of small cubes thrown out from the object's
// position that fly, fall and shrink to nothing over `duration` seconds of game time.
// The walker removes the whole burst after `duration`.
class BurstParticles : public engine::Component {
 public:
  float duration = 1.0f;
  int count = 14;
  float speed = 4.0f;  // initial speed of the fastest spark
  float size = 0.16f;
  float gravity = -9.0f;
  engine::render::MaterialPtr material;  // null: a warm white
  uint32_t seed = 1;

  void Start() override;
  void Update() override;

  size_t SparkCount() const { return sparks_.size(); }
  float Elapsed() const { return elapsed_; }

 private:
  struct Spark {
    engine::Ref<engine::GameObject> object;
    glm::vec2 velocity;
    float spin;
  };
  std::vector<Spark> sparks_;
  float elapsed_ = 0.0f;
};

}  // namespace game
