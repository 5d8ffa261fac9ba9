/* The floor for the game's first frame: the least an SDL2 + OpenGL program does before
 * something is on screen. It opens a window with a GL 3.3 core context, as the game does,
 * clears it once, swaps once, prints the wall-clock moment of that swap and quits (with
 * --hold S it keeps the window S seconds first). Built and run by scripts/perf-desktop. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef void (*ClearColorFn)(float, float, float, float);
typedef void (*ClearFn)(unsigned int);

int main(int argc, char** argv) {
  double hold = 0.0;
  for (int i = 1; i + 1 < argc; ++i)
    if (strcmp(argv[i], "--hold") == 0) hold = atof(argv[i + 1]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 720, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
  if (!context) {
    fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  ClearColorFn clearColor = (ClearColorFn)SDL_GL_GetProcAddress("glClearColor");
  ClearFn clear = (ClearFn)SDL_GL_GetProcAddress("glClear");
  clearColor(0.2f, 0.3f, 0.5f, 1.0f);
  clear(0x00004000u); /* GL_COLOR_BUFFER_BIT */
  SDL_GL_SwapWindow(window);
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  printf("first frame presented at %.6f\n", (double)now.tv_sec + (double)now.tv_nsec * 1e-9);
  fflush(stdout);
  Uint32 end = SDL_GetTicks() + (Uint32)(hold * 1000.0);
  while (hold > 0.0 && !SDL_TICKS_PASSED(SDL_GetTicks(), end)) {
    SDL_Event e;
    int quit = 0;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = 1;
    if (quit) break;
    SDL_Delay(10);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
