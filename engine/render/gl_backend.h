#pragma once
#include <memory>

#include "engine/render/render_backend.h"

namespace engine::render {

// The OpenGL 3.3 core backend (functions through libepoxy; shaders stay within what
// OpenGL ES 3.0 accepts as well). Needs a current context for its whole life, so the
// window owner makes it after the context and drops it before.
std::shared_ptr<RenderBackend> MakeGlBackend();

}  // namespace engine::render
