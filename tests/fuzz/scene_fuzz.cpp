// Any bytes as a scene file: the loader never crashes or hangs, a refusal always says why in lines
// "FILE: /path: reason", and a file it takes builds (and the built scene runs a frame).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::engine::Engine run;
  platform::engine::SceneLoader loader;
  if (!loader.Parse(text, "fuzz.json")) {
    if (loader.Errors().empty()) __builtin_trap();
    for (const auto& line : loader.Errors())
      if (line.rfind("fuzz.json: /", 0) != 0) __builtin_trap();
    return 0;
  }
  {
    platform::engine::Engine::BuildScope scope(run);
    loader.Build();
  }
  run.Step(1.0f / 60.0f);
  return 0;
}
