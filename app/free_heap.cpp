#include "app/free_heap.h"

#include <cstdlib>  // brings in the C library's own header, which says whether it is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

void GiveBackFreeHeap() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

bool HeapGiveBackSchedule::Due(uint64_t sceneLoads) {
  if (sceneLoads != loads_) {
    loads_ = sceneLoads;
    since_ = 0;
  } else if (since_ >= 0) {
    ++since_;
  }
  return since_ == 3 || since_ == stillFrames_ + 3 ||
         (since_ > 0 && since_ % 60 == 0 && since_ <= 600);
}

}  // namespace app
