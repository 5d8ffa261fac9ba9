/*
 * Fills one table of SDL function pointers and gives every caller the same one. The browser build
 * takes the addresses of linked-in functions; other builds look each function up by name in the
 * shared library. Both branches fill the same fields, so a function added to SdlApi needs a line
 * in each.
 */
#include "engine/sdl/sdl_library.h"

#include "engine/core/shared_library.h"

namespace engine::sdl {
namespace {

SdlApi LoadSdl() {
  SdlApi api;
#ifdef __EMSCRIPTEN__
  // Nothing is opened in this branch, so problem keeps its empty default.
  api.SDL_InitSubSystem = &::SDL_InitSubSystem;
  api.SDL_QuitSubSystem = &::SDL_QuitSubSystem;
  api.SDL_GetError = &::SDL_GetError;
  api.SDL_SetHintWithPriority = &::SDL_SetHintWithPriority;
  api.SDL_CreateWindow = &::SDL_CreateWindow;
  api.SDL_DestroyWindow = &::SDL_DestroyWindow;
  api.SDL_GetWindowFlags = &::SDL_GetWindowFlags;
  api.SDL_GetWindowSize = &::SDL_GetWindowSize;
  api.SDL_SetWindowFullscreen = &::SDL_SetWindowFullscreen;
  api.SDL_GL_SetAttribute = &::SDL_GL_SetAttribute;
  api.SDL_GL_CreateContext = &::SDL_GL_CreateContext;
  api.SDL_GL_DeleteContext = &::SDL_GL_DeleteContext;
  api.SDL_GL_GetDrawableSize = &::SDL_GL_GetDrawableSize;
  api.SDL_GL_SetSwapInterval = &::SDL_GL_SetSwapInterval;
  api.SDL_GL_SwapWindow = &::SDL_GL_SwapWindow;
  api.SDL_PollEvent = &::SDL_PollEvent;
  api.SDL_IsGameController = &::SDL_IsGameController;
  api.SDL_GameControllerOpen = &::SDL_GameControllerOpen;
  api.SDL_GameControllerClose = &::SDL_GameControllerClose;
  api.SDL_ConvertSurfaceFormat = &::SDL_ConvertSurfaceFormat;
  api.SDL_FreeSurface = &::SDL_FreeSurface;
  api.SDL_LockSurface = &::SDL_LockSurface;
  api.SDL_UnlockSurface = &::SDL_UnlockSurface;
  api.SDL_BuildAudioCVT = &::SDL_BuildAudioCVT;
  api.SDL_ConvertAudio = &::SDL_ConvertAudio;
#else
  // The versioned name asks the loader for the SDL2 binary interface, and does not need the
  // unversioned link that development packages install.
  SharedLibrary library("libSDL2-2.0.so.0");
  // The string and the field must name the same function: the field's type comes from SDL's
  // headers, and the compiler cannot check the string against it.
  library.Find("SDL_InitSubSystem", api.SDL_InitSubSystem);
  library.Find("SDL_QuitSubSystem", api.SDL_QuitSubSystem);
  library.Find("SDL_GetError", api.SDL_GetError);
  library.Find("SDL_SetHintWithPriority", api.SDL_SetHintWithPriority);
  library.Find("SDL_CreateWindow", api.SDL_CreateWindow);
  library.Find("SDL_DestroyWindow", api.SDL_DestroyWindow);
  library.Find("SDL_GetWindowFlags", api.SDL_GetWindowFlags);
  library.Find("SDL_GetWindowSize", api.SDL_GetWindowSize);
  library.Find("SDL_SetWindowFullscreen", api.SDL_SetWindowFullscreen);
  library.Find("SDL_GL_SetAttribute", api.SDL_GL_SetAttribute);
  library.Find("SDL_GL_CreateContext", api.SDL_GL_CreateContext);
  library.Find("SDL_GL_DeleteContext", api.SDL_GL_DeleteContext);
  library.Find("SDL_GL_GetDrawableSize", api.SDL_GL_GetDrawableSize);
  library.Find("SDL_GL_SetSwapInterval", api.SDL_GL_SetSwapInterval);
  library.Find("SDL_GL_SwapWindow", api.SDL_GL_SwapWindow);
  library.Find("SDL_PollEvent", api.SDL_PollEvent);
  library.Find("SDL_IsGameController", api.SDL_IsGameController);
  library.Find("SDL_GameControllerOpen", api.SDL_GameControllerOpen);
  library.Find("SDL_GameControllerClose", api.SDL_GameControllerClose);
  library.Find("SDL_ConvertSurfaceFormat", api.SDL_ConvertSurfaceFormat);
  library.Find("SDL_FreeSurface", api.SDL_FreeSurface);
  library.Find("SDL_LockSurface", api.SDL_LockSurface);
  library.Find("SDL_UnlockSurface", api.SDL_UnlockSurface);
  library.Find("SDL_BuildAudioCVT", api.SDL_BuildAudioCVT);
  library.Find("SDL_ConvertAudio", api.SDL_ConvertAudio);
  // Read after the last lookup, so that it can cover the lookups as well as the opening. The
  // library object is local, so its text has to leave in the table.
  api.problem = library.Problem();
#endif
  return api;
}

}  // namespace

const SdlApi& Sdl() {
  // A function-local static is initialised once, even when several threads make the first call
  // together. A table with a problem is kept as well: later calls return it without trying to load
  // again.
  static const SdlApi api = LoadSdl();
  return api;
}

}  // namespace engine::sdl
