/*
 * Reads the stored level number when the level starts and activates the objects that a fixed table
 * lists for it. Each table entry names one of two scene arrays and an index into it, which
 * SwitchOn checks before use.
 */
#include "world/DoorLocking.h"

#include <array>
#include <initializer_list>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {

enum class Set { Terminals, U_RAW };
struct Entry {
  Set set;
  int index;
};
struct Row {
  int level;
  std::initializer_list<Entry> objects;  // switched on in this order
};
constexpr Entry T(int i) {
  return {Set::Terminals, i};
}
constexpr Entry U(int i) {
  return {Set::U_RAW, i};
}

// Level 14, for example, activates U_RAW[5] and then Terminals[8]. Levels without a row, such as 3
// or 6, activate nothing. The highest indices, 19 and 5, set the array sizes a full scene needs.
const std::array<Row, 13> kRows{{
    {1, {U(0)}},
    {2, {T(0), T(1)}},
    {4, {T(2)}},
    {5, {T(3), T(5)}},
    {7, {U(1), U(2), U(3), U(4)}},
    {8, {T(16), T(17), T(18), T(19)}},
    {9, {T(6), T(7)}},
    {11, {T(12), T(13)}},
    {13, {T(14)}},
    {14, {U(5), T(8)}},
    {15, {T(10)}},
    {18, {T(8), T(9)}},
    {19, {T(7), T(8), T(9), T(10), T(11)}},
}};

// A scene whose array is shorter than its row switches on what it has.
void SwitchOn(const std::vector<engine::Ref<engine::GameObject>>& objects, int index) {
  if (index < 0 || index >= static_cast<int>(objects.size())) return;
  // An empty reference in the array is passed over.
  if (engine::GameObject* g = objects[static_cast<std::size_t>(index)].Get()) g->SetActive(true);
}

}  // namespace

void DoorLocking::Start() {
  levelNumber = engine::PlayerPrefs::GetInt(keys::kLevelCount);
  for (const Row& row : kRows) {
    if (row.level != levelNumber) continue;
    for (const Entry& e : row.objects) SwitchOn(e.set == Set::Terminals ? Terminals : U_RAW, e.index);
  }
}

namespace {
const bool bound = engine::Bind<DoorLocking>("DoorLocking")
                       .Field("Terminals", &DoorLocking::Terminals)
                       .Field("U_RAW", &DoorLocking::U_RAW)
                       .Field("levelNumber", &DoorLocking::levelNumber);
}  // namespace

}  // namespace gz
