#pragma once
#include "engine/core/component.h"

namespace engine::ui {

// The UI room's component kinds (bits 0 to 7 of ComponentKinds): what the canvas walk and
// the pointer query look for on every element.
inline constexpr ComponentKinds kCanvasKind = 1u << 0;
inline constexpr ComponentKinds kRectTransformKind = 1u << 1;
inline constexpr ComponentKinds kRectMaskKind = 1u << 2;
inline constexpr ComponentKinds kGraphicKind = 1u << 3;
inline constexpr ComponentKinds kSelectableKind = 1u << 4;
inline constexpr ComponentKinds kOutlineKind = 1u << 5;
inline constexpr ComponentKinds kCanvasScalerKind = 1u << 6;

}  // namespace engine::ui
