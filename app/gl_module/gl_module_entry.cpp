/*
 * Forwards the plain C entry point to the engine's backend factory.
 */
#include "app/gl_module/gl_module_entry.h"

#include "engine/render/gl_backend.h"

extern "C" void ChromaMakeGlBackend(std::shared_ptr<engine::render::RenderBackend>* outBackend) {
  *outBackend = engine::render::MakeGlBackend();
}
