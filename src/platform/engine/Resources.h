#pragma once
#include "platform/core/Resources.h"

// The game reads engine::Resources; the resources themselves live below the engine.
namespace platform::engine {
using core::Resources;
}  // namespace platform::engine
