/*
 * Follows a running game and writes, line by line into a sink, a script that plays it again. The
 * constructor fixes the clock and the random seed, writes the starting state and hooks into button
 * clicks and ad answers. After that BeforeStep and AfterStep have to enclose each step of the
 * engine: the first collects changed inputs, and the second writes them with the answers and
 * presses that came in, then accounts for the frame itself. Quiet frames are just counted and must
 * be flushed before another line is written, or the script would run things in the wrong order.
 * Finish writes the end state as expectations, followed by the trailer that ParseScript demands.
 */
#include "app/script/Recorder.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/script/ClockSetting.h"
#include "app/script/LiveInstance.h"
#include "app/script/NumberText.h"
#include "app/script/Parser.h"
#include "app/script/Tokenizer.h"
#include "platform/engine/Reflection.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/InputBridge.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Widgets.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;
namespace fps = platform::fps;
namespace sdk = platform::sdk;
using platform::store::Value;

// A float as the shortest text that a script reads back (as a double, then a float) to the same float.
std::string Exact(float value) {
  std::string text = FloatText(value);
  double back = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
  // Rounding to a double and then to a float can land on a neighbour of the float that was meant.
  // Nine significant digits are enough to tell neighbouring floats apart.
  if (ec != std::errc() || static_cast<float>(back) != value) text = fmt::format("{:.9g}", value);
  return text;
}

// A key or an object name as one word of a line.
std::string WordOf(std::string_view text) {
  // A blank, a tab, a #, a quote or a backslash would split or change a plain word, and an empty
  // text would leave no word at all, so these are quoted.
  const bool plain = !text.empty() && text.find_first_of(" \t#\"\\") == std::string_view::npos;
  return plain ? std::string(text) : Quote(text);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

const char* OnOff(bool on) {
  return on ? "on" : "off";
}
const char* Fill(bool ready) {
  return ready ? "ready" : "none";
}

// The argument of a pressed handler, as the command reads it for the handler's type.
std::optional<std::string> ArgumentText(const engine::MemberInfo& m, const engine::Value& v) {
  const auto* i = std::get_if<int>(&v);
  const auto* f = std::get_if<float>(&v);
  if (m.type == "void") return std::string();
  if (m.type == "string" && std::holds_alternative<std::string>(v))
    return " " + Quote(std::get<std::string>(v));
  if (m.type == "int" && i) return " " + std::to_string(*i);
  // A float handler may hold an int argument, which is written as a whole number. CallArgument
  // accepts that for a float.
  if (m.type == "float" && (i || f)) return " " + (i ? std::to_string(*i) : Exact(*f));
  if (m.type == "bool" && std::holds_alternative<bool>(v))
    return std::string(std::get<bool>(v) ? " true" : " false");
  return std::nullopt;
}

std::string SetLine(const std::string& key, const Value& value) {
  if (const auto* i = std::get_if<int>(&value)) return fmt::format("set int {} {}", WordOf(key), *i);
  if (const auto* f = std::get_if<float>(&value))
    return fmt::format("set float {} {}", WordOf(key), Exact(*f));
  return fmt::format("set string {} {}", WordOf(key), Quote(std::get<std::string>(value)));
}

// Floats go through Exact, so the comparison with == can hold when the script is played again.
std::string ExpectLine(const std::string& key, const Value& value) {
  if (const auto* i = std::get_if<int>(&value)) return fmt::format("expect int {} == {}", WordOf(key), *i);
  if (const auto* f = std::get_if<float>(&value))
    return fmt::format("expect float {} == {}", WordOf(key), Exact(*f));
  return fmt::format("expect string {} == {}", WordOf(key), Quote(std::get<std::string>(value)));
}
}  // namespace

Recorder::Recorder(engine::Engine& e, std::uint32_t seed, int first, Sink out)
    : engine(e), sink(std::move(out)), firstScene(first) {
  // A script sets the clock to the second and the generator by its seed: the game starts from there.
  auto& clock = engine.os().clock;
  const platform::os::DateTime now = clock.Now();
  // Cuts the clock down to the whole second: 12:00:05.7 becomes 12:00:05. The game's own clock is
  // then set to that value too, so that the session and its replay start from the same time.
  const ClockSetting start{now.AddTicks(-(now.Ticks() % platform::os::DateTime::kTicksPerSecond)),
                           clock.UtcOffsetMinutes()};
  clock.Set(start.local, start.utcOffsetMinutes);
  engine.random().Seed(seed);
  realtime = engine.time().realtime;

  Line(fmt::format("{}: a session played in the window; `greyzone run FILE` plays it again",
                   kRecordingHeader));
  Line(fmt::format("seed {}", seed));
  Line(fmt::format("clock {}", FormatClock(start)));
  for (const platform::store::Entry& entry : engine.Prefs().Entries()) {
    // Such an entry is also left out of startStore, so if it later gets a text without a break,
    // Finish will expect that one.
    if (const auto* s = std::get_if<std::string>(&entry.value); s && HasLineBreak(*s)) {
      Line(fmt::format("# {} holds a text with a line break, which a script cannot set", WordOf(entry.key)));
      continue;
    }
    Line(SetLine(entry.key, entry.value));
    // The starting values that Finish compares with to find what the session changed.
    startStore.emplace(entry.key, entry.value);
  }
  auto& ads = engine.sdk().ads;
  // Remembered so that BeforeStep can write a line when one of these differs.
  rewardedFill = ads.rewardedFill;
  interstitialFill = ads.interstitialFill;
  network = engine.os().network.IsReachable();
  Line(fmt::format("ads rewarded {}", Fill(rewardedFill)));
  Line(fmt::format("ads interstitial {}", Fill(interstitialFill)));
  Line(fmt::format("network {}", OnOff(network)));

  // The hook is shared by all buttons, so two recorders at once would take it from each other. It
  // captures this and has to be cleared before the recorder is gone.
  platform::ui::Button::clicked = [this](platform::ui::Button& b) {
    OnClick(b.target.Get(), b.handler, b.argument);
  };
  // Answers are gathered here and written by AfterStep, behind the inputs of the same frame.
  ads.answered = [this](sdk::AdAnswer answer) {
    switch (answer) {
      case sdk::AdAnswer::Payout:
        answers.emplace_back("ads payout");
        break;
      case sdk::AdAnswer::Fail:
        answers.emplace_back("ads fail");
        break;
      case sdk::AdAnswer::InterstitialClosed:
        answers.emplace_back("ads closed");
        break;
    }
  };
}

// Both hooks point at this object, so they are cleared before it goes. The end state is not
// written here: Finish must have been called, or the script has no trailer and ParseScript refuses
// it.
Recorder::~Recorder() {
  platform::ui::Button::clicked = std::function<void(platform::ui::Button&)>();
  engine.sdk().ads.answered = {};
}

bool Recorder::PressPending() const noexcept {
  // Clicks that were noted only as a comment do not count, since they run no frame in the script.
  for (const Press& p : presses)
    if (p.runsFrame) return true;
  return false;
}

void Recorder::Line(std::string_view text) {
  std::string line(text);
  line += '\n';
  sink(line);
}

void Recorder::FlushIdle() {
  if (idle == 0) return;
  // Whole tenths of a second from one second up read better as a wait, which runs the same frames.
  if (idle >= 60 && idle % 6 == 0)
    Line(fmt::format("wait {}", NumberText(static_cast<double>(idle) / 60.0)));
  else
    Line(fmt::format("frames {}", idle));
  idle = 0;
}

void Recorder::OnClick(engine::Component* target, const std::string& handler, const engine::Value& argument) {
  const engine::MemberInfo* m =
      target && !handler.empty() ? engine::Reflection::MemberOf(target, handler) : nullptr;
  const engine::ClassInfo* info =
      target ? engine::Reflection::Find(std::type_index(typeid(*target))) : nullptr;
  // The click still leaves a comment in the script. Its false says that it runs no frame, so the
  // frame is counted in the usual way.
  if (!m || !info || (m->kind != engine::MemberKind::Handler && m->kind != engine::MemberKind::Operation)) {
    presses.push_back({"# a click on a button without a bound handler, which a script cannot press", false});
    return;
  }
  const std::optional<std::string> arg = ArgumentText(*m, argument);
  if (!arg) {
    presses.push_back(
        {fmt::format("# a click on {}.{} with an argument a script cannot write", info->name, handler),
         false});
    return;
  }
  std::string line = fmt::format("{} {}.{}{}", m->kind == engine::MemberKind::Handler ? "press" : "call",
                                 info->name, handler, *arg);
  // A script names a class and not one object, so this checks that the command would reach the
  // button's own target. The remark and the press share one entry and stay together.
  if (LiveInstance::ForCall(*info) != target)
    line = fmt::format("# the click went to another {} than a script reaches\n{}", info->name, line);
  presses.push_back({std::move(line), true});
}

void Recorder::ReadBridge(std::vector<std::string>& out) {
  auto* now = engine.FindObjectOfType<fps::InputBridge>();
  const auto& names = fps::InputBridge::kButtonNames;
  if (now != bridge.Get()) {
    // A new bridge (a level loaded) starts with every button up.
    bridge = engine::Ref<fps::InputBridge>(now);
    // A button still held when the bridge changes differs from this fresh state and is written as
    // down again.
    buttonsDown.assign(names.size(), false);
  }
  // The list was given its size when this bridge was first seen, so indexing it below is in range.
  if (!now) return;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The index serves as the button's value, so the names must stand in the order of the Button
    // values.
    const bool down = now->GetButton(static_cast<fps::InputBridge::Button>(i));
    if (down == buttonsDown[i]) continue;
    buttonsDown[i] = down;
    out.push_back(fmt::format("input {} {}", WordOf(names[i]), down ? "down" : "up"));
  }
}

void Recorder::BeforeStep() {
  frameLines.clear();
  if (engine.os().network.IsReachable() != network) {
    // It differs from the remembered bool, so flipping that gives the present state.
    network = !network;
    frameLines.push_back(fmt::format("network {}", OnOff(network)));
  }
  const auto& ads = engine.sdk().ads;
  if (ads.rewardedFill != rewardedFill) {
    rewardedFill = ads.rewardedFill;
    frameLines.push_back(fmt::format("ads rewarded {}", Fill(rewardedFill)));
  }
  if (ads.interstitialFill != interstitialFill) {
    interstitialFill = ads.interstitialFill;
    frameLines.push_back(fmt::format("ads interstitial {}", Fill(interstitialFill)));
  }
  const auto& device = engine.GetModule<fps::DeviceInput>();
  // A move stays in force until the next one, so only a change is written.
  if (device.MoveSet() && (device.MoveX() != moveX || device.MoveY() != moveY)) {
    moveX = device.MoveX();
    moveY = device.MoveY();
    frameLines.push_back(fmt::format("move {} {}", Exact(moveX), Exact(moveY)));
  }
  // A script's look is in degrees: the pointer's pixels go in as the bridge will turn them.
  const auto* now = engine.FindObjectOfType<fps::InputBridge>();
  const engine::Vector2 look =
      now ? now->LookDegrees(device) : engine::Vector2(device.LookX(), device.LookY());
  // A look counts for one frame, so it is written in each frame where it is not zero, even if it
  // equals the last one.
  if (look.x != 0.0f || look.y != 0.0f)
    frameLines.push_back(fmt::format("look {} {}", Exact(look.x), Exact(look.y)));
  ReadBridge(frameLines);
}

void Recorder::AfterStep(float seconds) {
  ++frames;
  realtime += seconds;
  for (std::string& a : answers) frameLines.push_back(std::move(a));
  answers.clear();
  const bool first = frames == 1;
  const bool acted = !frameLines.empty() || !presses.empty();
  // The idle frames came before this one, so they have to be written first. A frame of unusual
  // length ends the run too, because frames and wait stand for steps of kFrame.
  if (acted || first || seconds != kFrame) FlushIdle();
  for (const std::string& line : frameLines) Line(line);
  frameLines.clear();
  bool pressed = false;  // a press runs its own frame: the first one is this frame
  for (const Press& p : presses) {
    if (first) break;  // nothing has buttons before the first scene is built
    Line(p.line);
    pressed = pressed || p.runsFrame;
  }
  presses.clear();
  if (first) {
    // The first step stands for loading the scene, so it is written as scene and not counted as
    // idle. The inputs found before it are already above this line.
    Line(fmt::format("scene {}", firstScene));
  } else if (!pressed) {
    if (seconds == kFrame)
      ++idle;
    else
      Line(fmt::format("step {}", Exact(seconds)));
  }
  // The first scene is only remembered. For a later change the frame just counted is flushed
  // first, so that the script runs it before expecting the new scene: frames 1, then expect scene
  // 2.
  if (const int now = engine.ActiveSceneIndex(); now != scene) {
    scene = now;
    if (!first) {
      FlushIdle();
      Line(fmt::format("expect scene {}", now));
    }
  }
}

void Recorder::Finish() {
  // A second call writes nothing, so the trailer stays the last line.
  if (finished) return;
  finished = true;
  FlushIdle();
  Line(fmt::format("# the end state, after {} frames ({} s of real time)", frames,
                   NumberText(std::round(realtime * 1000.0) / 1000.0)));
  for (const platform::store::Entry& entry : engine.Prefs().Entries()) {
    // Entries that still hold their starting value are left out, so the script expects just what
    // the session changed or added.
    if (auto it = startStore.find(entry.key); it != startStore.end() && it->second == entry.value) continue;
    if (const auto* s = std::get_if<std::string>(&entry.value); s && HasLineBreak(*s)) continue;
    Line(ExpectLine(entry.key, entry.value));
  }
  Line(fmt::format("expect scene {}", engine.ActiveSceneIndex()));
  Line(fmt::format("expect timescale == {}", Exact(engine.time().timeScale)));
  // A scene without an object of this name simply gets no position line.
  if (engine::GameObject* player = engine::GameObject::Find("Player")) {
    const engine::Vector3 at = player->transform().position();
    Line(fmt::format("expect position Player {} {} {}", Exact(at.x), Exact(at.y), Exact(at.z)));
  }
  Line(kRecordingTrailer);
}

}  // namespace gz::app::script
