/*
 * Counts each changed frame as a batch and discards its contents.
 */
#include "platform/store/MemoryStore.h"

namespace platform::store {

void MemoryStore::EndFrame() {
  if (!FrameChanged()) return;
  (void)TakeFrameChanges();
  ++committedBatches;
}

}  // namespace platform::store
