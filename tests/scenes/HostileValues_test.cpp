// Saved data as a hostile user or a broken disk leaves it: every key of the saved progress holding a
// value no rule expects, written straight into the store file (the scenario language stops at finite
// floats). Every registered scene then runs 600 frames with every bound handler pressed once: no
// crash, no sanitizer report, no hang. The sweep finds scenes and handlers through the registry and
// the bindings, so it covers each new scene and handler as it lands.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "level/GamePlay_Controller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Scene.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"
#include "progress/PrefKeys.h"

namespace gz::test {
namespace {
namespace engine = platform::engine;
namespace fs = std::filesystem;
using platform::store::SqliteStore;

// Chooses the setter a key is written with, and with it the list of hostile values it draws from.
enum class Type { Int, Float, String };
struct Key {
  std::string name;
  Type type;
};

// The saved-progress table, every key with its type.
std::vector<Key> SavedKeys() {
  // Names are listed exactly as stored: Cash and cash are two keys, and both are needed. The type
  // matters too, since LoginTime goes in as a float while spinTime goes in as a string.
  std::vector<Key> keys;
  for (const char* name : {"LevelCount",
                           "level",
                           "LevelTemp",
                           "InGame",
                           "InGame1",
                           "InGameL",
                           "TotalMission",
                           "EnemyKilled",
                           "HeadShots",
                           "TotalEnemies",
                           "Time",
                           "star2",
                           "star3",
                           "Guide_Finish",
                           "GameWin",
                           "GameLose",
                           "MissionXML",
                           "FirstMission",
                           "XpPoints",
                           "Cash",
                           "Supplies",
                           "cash",
                           "gold",
                           "energy",
                           "gernade",
                           "health",
                           "grenade",
                           "gre",
                           "hea",
                           "MissionBuy",
                           "PrimaryWeapon",
                           "SecondaryWeapon",
                           "Rifle",
                           "pri",
                           "sec",
                           "startReward",
                           "day1",
                           "spin",
                           "spinC",
                           "roze",
                           "AdLottery",
                           "VideoAllow",
                           "StaticAllow",
                           "GetFreeCoinTime",
                           "GetFreeCashTime",
                           "GetFreeFresher",
                           "GetFreeLuxury",
                           "FirstTime",
                           "IntNumbers",
                           "ReNumbers",
                           "IntIn24",
                           "ReIn24",
                           "Sound",
                           "Music",
                           "FireMode",
                           "MouseSens",
                           "rated"})
    keys.push_back({name, Type::Int});
  for (const char* name :
       {"PlayerHealth", "PlayerMax", "FreeAdTime", "EmptyTheCoinTime", "EmptyTheCashTime", "EmptyFresher",
        "EmptyLuxury", "LoginTime", "LoginDate", "LastInt", "LastRe", "MouseSensitivity"})
    keys.push_back({name, Type::Float});
  for (const char* name : {"spinTime", "energyTime"}) keys.push_back({name, Type::String});
  // Thirty levels with three stars each give 90 keys. The names come from the keys helpers, so
  // they follow the game's own format if that changes.
  for (int level = 1; level <= 30; ++level)
    for (int star = 1; star <= 3; ++star) keys.push_back({keys::StarKey(level, star), Type::Int});
  for (int level = 1; level <= 29; ++level) keys.push_back({keys::LevelWonKey(level), Type::Int});
  for (int level = 1; level <= 5; ++level) keys.push_back({keys::TutorialKey(level), Type::Int});
  for (int level = 1; level <= 20; ++level) keys.push_back({keys::FirstWinKey(level), Type::Int});
  // These names are spelled out here, from rifle1 and shot1 to rifle7 and shot7, so a change of
  // format in the game has to be repeated in this table.
  for (int n = 1; n <= 7; ++n) {
    keys.push_back({"rifle" + std::to_string(n), Type::Int});
    keys.push_back({"shot" + std::to_string(n), Type::Int});
  }
  for (int n = 1; n <= 5; ++n) keys.push_back({"sniper" + std::to_string(n), Type::Int});
  // The numbers have gaps, 7 to 11 and 17 to 21, so they are listed rather than counted. Eighteen
  // numbers with four suffixes give 72 keys, such as R1D and R24R.
  for (int weapon : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24})
    for (const char* suffix : {"D", "B", "Bu", "R"})
      keys.push_back({"R" + std::to_string(weapon) + suffix, Type::Int});
  for (int slot = 1; slot <= 5; ++slot)
    for (const char* suffix : {"B", "Bu", "D", "R"})
      keys.push_back({"S" + std::to_string(slot) + suffix, Type::Int});
  return keys;
}

// Run k gives every int key ints[k], every float key floats[k % 4], every string key strings[k % 4]:
// seven runs, and each key sees each of its hostile values.
const int kInts[] = {-1, 0, 7, 99, 301, INT_MAX, INT_MIN};
// Run 5, for example, writes INT_MAX to the int keys, infinity to the float keys and the 10 KiB
// string to the string keys, as 5 % 4 is 1. A fifth float or string would need the modulus
// changed; an eighth int would need one more run.
const float kFloats[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -1.0f};
const std::string kStrings[] = {"", std::string(10 * 1024, 'x'), "\xff\xfe\xc3(\xed\xa0\x80 \x80",
                                "31/31/31 99:99:99 XM"};

// The store is a local, so this handle is released on return, before the game opens the same file.
// An ASSERT here leaves only this function; the sweep therefore checks again, through the game's
// own prefs, that the values arrived.
void WriteHostileStore(const fs::path& file, int run) {
  auto store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  for (const Key& key : SavedKeys()) {
    switch (key.type) {
      case Type::Int:
        store->SetInt(key.name, kInts[run]);
        break;
      case Type::Float:
        store->SetFloat(key.name, kFloats[run % 4]);
        break;
      case Type::String:
        store->SetString(key.name, kStrings[run % 4]);
        break;
    }
  }
}

// A fresh game on a copy of the hostile file.
std::unique_ptr<engine::Engine> GameOn(const platform::store::testing::StoreTestFolder& folder, int run) {
  const fs::path file = folder / "prefs.db";
  // SQLite may keep recent writes in the -wal and -shm files beside the database. All three go, or
  // an old log could be applied to the new file. Removing a file that is not there is no error,
  // and += works on a temporary copy, leaving file itself unchanged.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file) += suffix);
  WriteHostileStore(file, run);
  engine::EngineConfig config;
  // Opened anew after the writer has finished, so the game reads what is on disk. The store and
  // the data directory both lie in the test's folder, away from any real saved game.
  config.store = SqliteStore::Open(file);
  config.dataDir = folder.path;
  return std::make_unique<engine::Engine>(std::move(config));
}

struct Press {
  std::string object;  // by name: a handler that leaves the scene is followed by a fresh load of it
  std::string className;
  std::string handler;
};

// Every parameterless handler bound on every component of the scene.
std::vector<Press> EveryHandler(const engine::Engine& run) {
  // The list is made once, before anything is pressed, and holds names only, so it stays usable
  // after the scene and its components are gone.
  std::vector<Press> presses;
  for (const auto& object : run.Objects()) {
    // Slots may be empty or hold destroyed objects, so both are skipped, and the same goes for
    // components below.
    if (!object || !object->IsAlive()) continue;
    for (const auto& component : object->Components()) {
      if (!component || !component->IsAlive()) continue;
      const std::string className = engine::Reflection::ClassName(*component);
      const engine::ClassInfo* info = engine::Reflection::Find(className);
      // A component whose class is not registered for reflection has no handlers to list.
      if (info == nullptr) continue;
      // A handler's type names its parameter, and void means it takes none; those with a parameter
      // are left out because there is no value to pass.
      for (const engine::MemberInfo& member : info->members)
        if (member.kind == engine::MemberKind::Handler && member.type == "void")
          presses.push_back({object->name, className, member.name});
    }
  }
  return presses;
}

// Looks the press up again in the scene as it is now. It passes over objects of the same name that
// lack the class, and takes the first that has it, so two identical pairs resolve to the same
// component. Null means that no living object matches at the moment.
engine::Component* Target(const engine::Engine& run, const Press& press) {
  for (const auto& object : run.Objects())
    if (object && object->IsAlive() && object->name == press.object)
      if (engine::Component* c = engine::Reflection::FindComponent(object.get(), press.className)) return c;
  return nullptr;
}

// The registry is asked index by index, so gaps between scene numbers do no harm. A scene must
// have an index below 64 to be swept.
std::vector<int> RegisteredScenes() {
  std::vector<int> scenes;
  for (int index = 0; index < 64; ++index)
    if (engine::SceneRegistry::Find(index) != nullptr) scenes.push_back(index);
  return scenes;
}

// The parameter is the run number, which picks the hostile values.
class HostileValues : public ::testing::TestWithParam<int> {};

TEST_P(HostileValues, EverySceneRuns600FramesWithEveryHandlerPressedOnce) {
  const std::vector<int> scenes = RegisteredScenes();
  ASSERT_GE(scenes.size(), 2u) << "the menu and the gameplay scene at least";
  for (const int scene : scenes) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    // Each scene gets its own folder and engine, so what the handlers of one scene save cannot
    // soften the hostile values for the next.
    platform::store::testing::StoreTestFolder folder;
    auto run = GameOn(folder, GetParam());
    ASSERT_EQ(run->Prefs().GetInt("cash"), kInts[GetParam()]) << "the hostile file was not read";
    // NaN never equals itself, so it is tested with isnan. It is written in runs 0 and 4, where
    // the remainder is 0; the other runs must read back something else.
    ASSERT_EQ(std::isnan(run->Prefs().GetFloat("LoginTime")), GetParam() % 4 == 0);
    run->LoadScene(scene);
    run->StepFrames(3);
    ASSERT_EQ(run->ActiveSceneIndex(), scene);
    const std::vector<Press> presses = EveryHandler(*run);
    EXPECT_GT(presses.size(), 5u);
    int pressed = 0;
    // One handler is pressed per frame until the list is used up. The remaining frames run on
    // without presses, so timers and coroutines started by the handlers get time to finish.
    for (int frame = 0; frame < 600; ++frame) {
      if (frame < static_cast<int>(presses.size())) {
        const Press& press = presses[static_cast<std::size_t>(frame)];
        // Leaving is noticed at the next press, not at once. The reload brings the named objects
        // back, and its three settling frames come on top of the 600.
        if (run->ActiveSceneIndex() != scene) {  // an earlier handler left it
          run->LoadScene(scene);
          run->StepFrames(3);
        }
        // An earlier press may have destroyed the object, in which case this press is skipped and
        // not counted.
        if (engine::Component* target = Target(*run, press)) {
          engine::Reflection::Call(target, press.handler);
          ++pressed;
        }
      }
      run->Step(1.0f / 60.0f);
    }
    // Skipped presses are allowed, but not many: out of 40 handlers at least 21 must have been
    // called, or the sweep would prove little.
    EXPECT_GT(pressed, static_cast<int>(presses.size()) / 2) << "most handlers found their component";
  }
}

// Whatever else the store holds, a level with a number in it can still be won.
TEST_P(HostileValues, ALevelCanStillBeWon) {
  platform::store::testing::StoreTestFolder folder;
  auto run = GameOn(folder, GetParam());
  // Only the two level keys are made sensible; the rest of the store stays hostile. They must be
  // set before the load, since the scene starts from them.
  run->Prefs().SetInt("LevelCount", 12);
  run->Prefs().SetInt("level", 12);
  run->LoadScene(1);
  run->StepFrames(3);
  GamePlay_Controller* c = GamePlay_Controller::m_Instance->Get();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->allowUpdate);
  // The number of enemies must stay between 4 and 10 whatever was stored under TotalEnemies, for
  // example INT_MAX in run 5.
  ASSERT_GE(c->totalEnemiesToKill, 4);
  ASSERT_LE(c->totalEnemiesToKill, 10);
  // Written once the level is running, so it replaces whatever count the level started with.
  // Reaching the total stands in for killing the enemies, and the five seconds leave time for the
  // win panel to appear.
  run->Prefs().SetInt("EnemyKilled", c->totalEnemiesToKill);
  run->StepSeconds(5.0f);
  ASSERT_TRUE(c->winPanelFinal.Get() != nullptr);
  EXPECT_TRUE(c->winPanelFinal->activeSelf());
}

// The upper end is exclusive, giving runs 0 to 6. It has to match the seven entries of kInts,
// which is indexed without a modulus.
INSTANTIATE_TEST_SUITE_P(Runs, HostileValues, ::testing::Range(0, 7));

}  // namespace
}  // namespace gz::test
