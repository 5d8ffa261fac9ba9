#pragma once
#include <SDL.h>

#include <string>

namespace engine::sdl {

// SDL's functions the engine and the desktop runner call, under their own
// names. SDL is opened the first time one of them is needed (a window, a sound
// device, text drawn), so that a run without any (headless) loads neither it
// nor the window-system, sound-server and codec libraries it brings. Only SDL's
// types and constants come from its headers. The browser build has SDL linked
// in.
struct SdlApi {
  decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
  decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
  decltype(&::SDL_GetError) SDL_GetError = nullptr;
  decltype(&::SDL_SetHintWithPriority) SDL_SetHintWithPriority = nullptr;
  decltype(&::SDL_CreateWindow) SDL_CreateWindow = nullptr;
  decltype(&::SDL_DestroyWindow) SDL_DestroyWindow = nullptr;
  decltype(&::SDL_GetWindowFlags) SDL_GetWindowFlags = nullptr;
  decltype(&::SDL_GetWindowSize) SDL_GetWindowSize = nullptr;
  decltype(&::SDL_SetWindowFullscreen) SDL_SetWindowFullscreen = nullptr;
  decltype(&::SDL_GL_SetAttribute) SDL_GL_SetAttribute = nullptr;
  decltype(&::SDL_GL_CreateContext) SDL_GL_CreateContext = nullptr;
  decltype(&::SDL_GL_DeleteContext) SDL_GL_DeleteContext = nullptr;
  decltype(&::SDL_GL_GetDrawableSize) SDL_GL_GetDrawableSize = nullptr;
  decltype(&::SDL_GL_SetSwapInterval) SDL_GL_SetSwapInterval = nullptr;
  decltype(&::SDL_GL_SwapWindow) SDL_GL_SwapWindow = nullptr;
  decltype(&::SDL_PollEvent) SDL_PollEvent = nullptr;
  decltype(&::SDL_IsGameController) SDL_IsGameController = nullptr;
  decltype(&::SDL_GameControllerOpen) SDL_GameControllerOpen = nullptr;
  decltype(&::SDL_GameControllerClose) SDL_GameControllerClose = nullptr;
  decltype(&::SDL_ConvertSurfaceFormat) SDL_ConvertSurfaceFormat = nullptr;
  decltype(&::SDL_FreeSurface) SDL_FreeSurface = nullptr;
  decltype(&::SDL_LockSurface) SDL_LockSurface = nullptr;
  decltype(&::SDL_UnlockSurface) SDL_UnlockSurface = nullptr;
  decltype(&::SDL_BuildAudioCVT) SDL_BuildAudioCVT = nullptr;
  decltype(&::SDL_ConvertAudio) SDL_ConvertAudio = nullptr;
  std::string problem;  // why SDL could not be had; empty when it was
};

// SDL, opened on the first call. Check `problem` before calling any of its
// functions.
const SdlApi& Sdl();

}  // namespace engine::sdl
