#include "app/script/Recorder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptFile.h"
#include "platform/fps/DeviceInput.h"
#include "platform/fps/InputBridge.h"
#include "platform/fps/MouseLook.h"
#include "platform/os/OsServices.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Widgets.h"

namespace gz::app::script {
namespace {
namespace engine = platform::engine;
namespace fps = platform::fps;

// A session played as the window plays one: a window-mode engine on a store with values, input
// reaching the game through buttons' clicks, the bridge and the device, frames of real lengths.
struct PlayedSession {
  engine::Engine game{Config()};
  std::string script;
  std::optional<Recorder> recorder;
  float degreesPerPixel = 0.0f;  // the look's, when the mouse moved

  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.seed = 9;
    c.windowMode = true;
    return c;
  }

  PlayedSession() {
    game.Prefs().SetInt("Sound", 0);
    game.Prefs().SetFloat("MouseSensitivity", 0.7f);
    game.Prefs().SetString("name", "A \"quoted\" # name");
    game.os().clock.Set(platform::os::DateTime::FromCivil(2026, 3, 2, 23, 59, 58, 730), 60);
    recorder.emplace(game, 9, 0, [this](std::string_view text) { script += text; });
    game.LoadScene(0);
  }

  void Frame(float seconds = Recorder::kFrame) {
    recorder->BeforeStep();
    game.Step(recorder->PressPending() ? Recorder::kFrame : seconds);
    recorder->AfterStep(recorder->PressPending() ? Recorder::kFrame : seconds);
  }
  void Frames(int n, float seconds = Recorder::kFrame) {
    for (int i = 0; i < n; ++i) Frame(seconds);
  }
  // As the window's click: the first interactable button bound to that handler.
  void Click(std::string_view handler) {
    for (platform::ui::Button* b : game.FindObjectsOfType<platform::ui::Button>())
      if (b->handler == handler && b->interactable) {
        b->Click();
        Frame();
        return;
      }
    ADD_FAILURE() << "no button for " << handler;
  }

  // The menu's first start to level 1 with a rewarded video on the way, a walk with a look, held and tapped
  // bridge buttons, frames of other lengths, the network off and on.
  void Play() {
    Frames(60);
    Click("OnCollectOneTime");
    Frames(30, 0.021f);
    Click("OnPlay");
    Click("OnLevel1");
    Click("OnFreeGre");  // the window's video pays out by itself after its five seconds
    Frames(310);
    Click("OnStart");
    Frames(300);
    auto& device = game.GetModule<fps::DeviceInput>();
    device.SetMove(0.0f, 1.0f);
    Frames(40);
    device.AddPointerMotion(40.0f, -12.0f);  // the captured mouse as the window hands it: pixels, y down
    const auto* look = game.FindObjectOfType<fps::MouseLook>();
    ASSERT_NE(look, nullptr);
    degreesPerPixel = look->DegreesPerPixel();
    Frame();
    device.AddLook(25.5f, -3.25f);
    device.SetMove(-0.3f, 0.8f);
    Frame(0.0173f);
    auto* bridge = game.FindObjectOfType<fps::InputBridge>();
    ASSERT_NE(bridge, nullptr);
    bridge->SetButton(fps::InputBridge::Button::Zoom, true);
    Frame();
    bridge->SetButton(fps::InputBridge::Button::Zoom, false);
    bridge->SetButton(fps::InputBridge::Button::Fire, true);
    Frames(20);
    bridge->SetButton(fps::InputBridge::Button::Fire, false);
    bridge->SetButton(fps::InputBridge::Button::Jump, true);  // a button the body reads
    game.os().network.SetReachable(false);
    Frames(7);
    game.os().network.SetReachable(true);
    device.SetMove(0.0f, 0.0f);
    Frames(12);
    recorder->Finish();
  }

  // The mission screen's free-grenade video, which fails before it pays out; the grenades owned
  // before it.
  int PlayFailedVideo() {
    Frames(60);
    Click("OnCollectOneTime");
    Click("OnPlay");
    Click("OnLevel1");
    const int grenades = game.Prefs().GetInt("gernade");
    Click("OnFreeGre");
    Frames(100);
    game.sdk().ads.SimulateFail();
    Frames(400);  // past the window's video length: nothing pays out after the failure
    recorder->Finish();
    return grenades;
  }
};

std::string Written(const std::filesystem::path& file, const std::string& text) {
  std::string why;
  auto out = ScriptWriter::Open(file, why);
  EXPECT_TRUE(out) << why;
  out->Write(text);
  EXPECT_EQ(out->Close(), "");
  return file.string();
}

int Replay(const std::string& name, const std::string& text, std::string* transcript = nullptr,
           std::string* errors = nullptr) {
  RunOptions options;
  options.verbose = transcript != nullptr;
  std::ostringstream out, err;
  const int status = ScenarioRunner(options, out, err).RunText(name, text);
  if (transcript) *transcript = out.str();
  if (errors) *errors = err.str();
  return status;
}

int LineOf(const std::string& text, std::string_view needle) {
  const auto at = text.find(needle);
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST(Recorder, ASessionReplaysToItsEndStateTheSameEveryTime) {
  PlayedSession played;
  played.Play();
  const std::string& s = played.script;
  // The set-up as a script sets it, the frames as they were, the end as expectations.
  for (const char* line : {"seed 9\n",
                           "clock 2026-03-02 23:59:58 +01:00\n",
                           "set int Sound 0\n",
                           "set float MouseSensitivity 0.7\n",
                           "set string name \"A \\\"quoted\\\" # name\"\n",
                           "ads rewarded ready\n",
                           "network on\n",
                           "scene 0\nframes 59\n",
                           "press MainMenuUI.OnCollectOneTime\n",
                           "step 0.021\n",
                           "press MissionController.OnFreeGre\nframes 298\nads payout\nframes 12\n",
                           "press MissionController.OnStart\nframes 241\nexpect scene 1\n",
                           "move 0 1\n",
                           "move -0.3 0.8\nlook 25.5 -3.25\nstep 0.0173\n",
                           "input Zoom down\nframes 1\n",
                           "input Fire down\ninput Zoom up\nframes 20\n",
                           "network off\ninput Fire up\ninput Jump down\nframes 7\n",
                           "expect int cash == 200\n",
                           "expect timescale == 1\n",
                           "expect position Player "})
    EXPECT_NE(s.find(line), std::string::npos) << line << "\n" << s;
  EXPECT_TRUE(s.ends_with("# end of the recording\n"));
  // The mouse's pixels are written as the degrees the bridge turned them into: a script's look.
  float lookX = 0.0f, lookY = 0.0f;
  const auto look = s.find("\nlook ");
  ASSERT_NE(look, std::string::npos) << s;
  ASSERT_EQ(std::sscanf(s.c_str() + look, "\nlook %f %f", &lookX, &lookY), 2) << s;
  EXPECT_NEAR(lookX, 40.0f * played.degreesPerPixel, 1e-4) << s;
  EXPECT_NEAR(lookY, 12.0f * played.degreesPerPixel, 1e-4) << s;
  EXPECT_GT(played.degreesPerPixel, 0.1f) << "the level set its sensitivity";
  std::string first, second, why;
  ASSERT_EQ(Replay("played.gz", s, &first, &why), 0) << why << s;
  ASSERT_EQ(Replay("played.gz", s, &second), 0);
  EXPECT_EQ(first, second);
}

TEST(Recorder, AFailedVideoIsWrittenAsAFailureAndItsReplayGrantsNothing) {
  PlayedSession played;
  const int grenades = played.PlayFailedVideo();
  ASSERT_GT(grenades, 0);
  std::string s = played.script;
  const auto press = s.find("press MissionController.OnFreeGre\n");
  ASSERT_NE(press, std::string::npos) << s;
  EXPECT_NE(s.find("ads fail\n", press), std::string::npos) << s;
  EXPECT_EQ(s.find("ads payout"), std::string::npos) << s;
  EXPECT_EQ(played.game.Prefs().GetInt("gernade"), grenades);
  EXPECT_EQ(played.game.Prefs().GetInt("MissionBuy"), 0);
  // The replay grants nothing either: no grenade offer stands open, none is pending.
  const auto trailer = s.rfind("# end of the recording");
  ASSERT_NE(trailer, std::string::npos);
  s.insert(trailer, fmt::format("expect int gernade == {}\nexpect int MissionBuy == 0\n"
                                "expect inactive MissionController.permissionPanel\n",
                                grenades));
  std::string why;
  EXPECT_EQ(Replay("failed.gz", s, nullptr, &why), 0) << why << s;
}

TEST(Recorder, AnEditedRecordingFailsAtTheFirstDifferenceAndACutOneIsRefused) {
  PlayedSession played;
  played.Play();
  const std::string s = played.script;
  // An edit fails at the first expectation it breaks: without the welcome gift its panel stays and
  // the level never loads; a slower stick ends the walk elsewhere.
  struct Edit {
    std::string from, to, failsAt, reason;
  };
  for (const Edit& e :
       {Edit{"press MainMenuUI.OnCollectOneTime\n", "frames 1\n", "expect scene 1",
             "expected scene 1, got 0"},
        Edit{"move 0 1\n", "move 0 0.5\n", "expect position Player", "expected position of \"Player\""}}) {
    std::string edited = s;
    edited.replace(edited.find(e.from), e.from.size(), e.to);
    std::string why;
    EXPECT_EQ(Replay("edited.gz", edited, nullptr, &why), ScenarioRunner::kFailed) << e.from;
    EXPECT_NE(why.find(fmt::format("edited.gz:{}: {}", LineOf(edited, e.failsAt), e.reason)),
              std::string::npos)
        << why;
  }

  // Cut mid-line or between lines, plain or compressed: refused where it stops, nothing run.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("greyzone_recorder_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::size_t cut = s.find("input Fire down") + 7;
  const int cutLine = LineOf(s, "input Fire down");
  struct Case {
    std::string name, text;
    int line;
  };
  for (const Case& c :
       {Case{"mid.txt", s.substr(0, cut), cutLine}, Case{"line.txt", s.substr(0, s.rfind("expect")), 0}}) {
    const int line = c.line ? c.line : LineOf(s, "expect timescale");
    std::string why;
    EXPECT_EQ(Replay(c.name, c.text, nullptr, &why), ScenarioRunner::kBadScript) << c.name;
    EXPECT_NE(why.find(fmt::format("{}:{}: the recording is cut off here", c.name, line)), std::string::npos)
        << why;
  }
  RunOptions options;
  options.dataDir = folder / "data";  // nothing of a refused file reaches a store
  std::filesystem::create_directories(options.dataDir);
  std::ostringstream out, err;
  const std::string whole = Written(folder / "whole.gz", s);
  EXPECT_EQ(ScenarioRunner(options, out, err).RunFile(whole), 0) << err.str();
  // The compressed file cut in the middle of its data.
  std::string bytes;
  {
    std::ifstream in(whole, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string cutGz = (folder / "cut.gz").string();
  std::ofstream(cutGz, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  err.str("");
  EXPECT_EQ(ScenarioRunner(options, out, err).RunFile(cutGz), ScenarioRunner::kBadScript);
  EXPECT_NE(err.str().find("the file is cut off here"), std::string::npos) << err.str();
  options.dataDir = folder / "untouched";
  std::filesystem::create_directories(options.dataDir);
  EXPECT_EQ(ScenarioRunner(options, out, err).RunText("line.txt", s.substr(0, s.rfind("expect"))),
            ScenarioRunner::kBadScript);
  EXPECT_TRUE(std::filesystem::is_empty(options.dataDir));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gz::app::script
