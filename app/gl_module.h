#pragma once
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace app {

// The OpenGL backend, made by the module that holds it with libepoxy (chromawalk-gl.so,
// opened on the first call and kept open): a run without a window loads neither. The
// module is looked for where an installation puts it beside the executable, then where
// the build tree made it. Null, with the reason in `outProblem`, when it cannot be opened.
// Needs a current context, as the backend does.
std::shared_ptr<engine::render::RenderBackend> MakeGlBackend(std::string& outProblem);

}  // namespace app
