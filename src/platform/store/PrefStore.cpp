/*
 * Keeps typed values in a hash table and collects, frame by frame, pointers to the entries whose
 * value changed. The typed setters go through Write and the typed getters through Find;
 * TakeFrameChanges turns the collected pointers into a batch and clears the marks. Write flags a
 * slot as it lists the node, which keeps a key from being listed twice in one frame.
 */
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace platform::store {
namespace {
// "Unchanged" means same type and same bits: 0.0f and -0.0f differ, a NaN equals itself.
bool Same(const Value& current, int value) {
  const int* held = std::get_if<int>(&current);
  return held != nullptr && *held == value;
}
bool Same(const Value& current, float value) {
  const float* held = std::get_if<float>(&current);
  return held != nullptr && std::bit_cast<std::uint32_t>(*held) == std::bit_cast<std::uint32_t>(value);
}
bool Same(const Value& current, std::string_view value) {
  const std::string* held = std::get_if<std::string>(&current);
  return held != nullptr && *held == value;
}
}  // namespace

PrefStore::~PrefStore() = default;

// The result points into the table, so the getters copy the value out before they return.
template <typename T>
const T* PrefStore::Find(std::string_view key) const {
  const auto it = table.find(key);
  return it == table.end() ? nullptr : std::get_if<T>(&it->second.value);
}

template <typename T, typename In>
void PrefStore::Write(std::string_view key, In value) {
  auto it = table.find(key);
  if (it == table.end()) {
    it = table.emplace(std::string(key), Slot{Value(std::in_place_type<T>, value)}).first;
  } else {
    if (Same(it->second.value, value)) return;
    // Also switches the type, so SetFloat on a key that held an int replaces the int. Going from 5
    // to 6 and back to 5 within one frame still leaves the key in the batch, with value 5.
    it->second.value.template emplace<T>(value);
    if (it->second.changed) return;  // already in this frame's batch; the batch takes the final value
  }
  it->second.changed = true;
  changed.push_back(&*it);
}

int PrefStore::GetInt(std::string_view key, int absent) const {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : absent;
}

float PrefStore::GetFloat(std::string_view key, float absent) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : absent;
}

std::string PrefStore::GetString(std::string_view key, std::string_view absent) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(absent);
}

bool PrefStore::HasKey(std::string_view key) const {
  return table.find(key) != table.end();
}

void PrefStore::SetInt(std::string_view key, int value) {
  Write<int>(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
  Write<float>(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
  Write<std::string>(key, value);
}

std::vector<Entry> PrefStore::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(table.size());
  for (const auto& [key, slot] : table) entries.push_back({key, slot.value});
  // The hash table's iteration order is unspecified, so the sort is what makes the listing
  // repeatable.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

// The batch is dropped here, but it must still be taken: that clears the marks and empties the
// list for the next frame.
void PrefStore::EndFrame() {
  (void)TakeFrameChanges();
}

void PrefStore::Drain() {}

void PrefStore::Load(std::string key, Value value) {
  table.insert_or_assign(std::move(key), Slot{std::move(value)});
}

std::vector<Entry> PrefStore::TakeFrameChanges() {
  std::vector<Entry> batch;
  batch.reserve(changed.size());
  for (Table::value_type* node : changed) {
    node->second.changed = false;
    // Key and value are copied, so later writes to the table do not alter a batch already handed
    // over.
    batch.push_back({node->first, node->second.value});
  }
  changed.clear();
  return batch;
}

}  // namespace platform::store
