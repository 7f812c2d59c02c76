#pragma once
#include "platform/core/Log.h"

// The game writes engine::Log; the log itself lives below the engine.
namespace platform::engine {
using core::Log;
using core::LogLevel;
using core::LogLine;
using core::LogSink;
}  // namespace platform::engine
