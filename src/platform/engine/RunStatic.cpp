/*
 * Keeps a list per thread of the live run-wide statics: constructors add to it, destructors remove
 * from it, and ResetAll walks it in construction order.
 */
#include "platform/engine/RunStatic.h"

#include <algorithm>

namespace platform::engine {
namespace {
std::vector<RunStaticBase*>& Registry() {
  thread_local std::vector<RunStaticBase*> registry;
  return registry;
}
}  // namespace

RunStaticBase::RunStaticBase() {
  Registry().push_back(this);
}

RunStaticBase::~RunStaticBase() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void RunStaticBase::ResetAll() {
  for (RunStaticBase* s : Registry()) s->ResetToInitial();
}

}  // namespace platform::engine
