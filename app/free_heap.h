#pragma once
#include <cstdint>

namespace app {

// Gives the system back the pages of free memory inside the heap, not only at its top.
// Compiling the GL driver's shaders, which a scene does mostly in its first seconds, frees
// much memory that lies between blocks still in use; the heap would hold on to it.
void GiveBackFreeHeap();

// When a window gives it back: a few frames after each scene load (its programs are made
// by then), a few frames after its still picture is made, and once a second through its
// first ten seconds, while the driver compiles what the scene first draws.
class HeapGiveBackSchedule {
 public:
  explicit HeapGiveBackSchedule(long stillFrames) : stillFrames_(stillFrames) {}
  // Once a frame, with the number of scenes loaded so far: whether to give it back now.
  bool Due(uint64_t sceneLoads);

 private:
  long stillFrames_;
  uint64_t loads_ = 0;
  long since_ = -1;  // frames since the last load; -1 before the first
};

}  // namespace app
