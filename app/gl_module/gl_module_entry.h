#pragma once
#include <memory>

#include "engine/render/render_backend.h"

// The one function the OpenGL module (chromawalk-gl.so) offers the game, found by this
// plain name: it sets `outBackend` to a new OpenGL backend.
extern "C" void ChromaMakeGlBackend(std::shared_ptr<engine::render::RenderBackend>* outBackend);

// The name to look it up by.
inline constexpr const char* kGlModuleEntry = "ChromaMakeGlBackend";
