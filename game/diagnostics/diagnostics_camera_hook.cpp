/*
 * Compares the world's scene-load count with the last one handled and, on a change, adds the
 * configured mover to the main camera unless it already has one.
 */
#include "game/diagnostics/diagnostics_camera_hook.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/diagnostics/camera_move.h"
#include "game/diagnostics/camera_slide.h"

namespace game {

void DiagnosticsCameraHook::Update() {
  engine::World& world = GetWorld();
  if (world.SceneLoadCount() == seenSceneLoads) return;
  // Stored before the lookup, so a scene without a main camera is not searched again every frame.
  seenSceneLoads = world.SceneLoadCount();
  engine::GameObject* cameraObject = world.FindWithTag("MainCamera");
  if (!cameraObject) return;
  if (camera == DiagnosticsCamera::MOVE && !cameraObject->GetComponent<CameraMove>())
    cameraObject->AddComponent<CameraMove>();
  if (camera == DiagnosticsCamera::SLIDE && !cameraObject->GetComponent<CameraSlide>())
    cameraObject->AddComponent<CameraSlide>();
}

}  // namespace game
