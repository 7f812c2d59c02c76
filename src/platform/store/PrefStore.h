#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform::store {

// 32-bit int, 32-bit float, string. Each key holds one of them; the type is part of the value.
using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
};

// PlayerPrefs-style store. Reads and writes go to an in-memory table; EndFrame hands the frame's
// changes to whatever keeps them. A store belongs to one thread (the one that runs the frames).
class PrefStore {
 public:
  virtual ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Typed reads; a key never written, or written with another type, gives `absent`.
  [[nodiscard]] int GetInt(std::string_view key, int absent = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float absent = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view absent = {}) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] std::vector<Entry> Entries() const;  // every key, sorted by key (for `greyzone prefs`)
  // Called by the engine once at the end of every frame: hands this frame's changes (if any) as one batch
  // to the writer. Must cost nothing when nothing changed, and must never wait for the disk.
  virtual void EndFrame();
  // Waits until every batch handed over so far is durable (quit, background, scene load).
  virtual void Drain();

 protected:
  PrefStore() = default;
  // Puts a saved value into the table without marking the frame changed.
  void Load(std::string key, Value value);
  [[nodiscard]] bool FrameChanged() const { return !changed.empty(); }
  // The final value of every key changed since the last call, in the order first changed; clears the marks.
  [[nodiscard]] std::vector<Entry> TakeFrameChanges();

 private:
  struct Slot {
    Value value;
    bool changed = false;
  };
  // Transparent, so a string_view lookup does not build a std::string.
  struct KeyHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view key) const noexcept {
      // FNV-1a: keys are short names, where it beats the library's general hash.
      std::size_t h = 14695981039346656037ull;
      for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      return h;
    }
  };
  using Table = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

  template <typename T>
  [[nodiscard]] const T* Find(std::string_view key) const;
  template <typename T, typename In>
  void Write(std::string_view key, In value);

  Table table;
  // Nodes of `table` changed this frame; unordered_map nodes keep their address across rehashing.
  std::vector<Table::value_type*> changed;
};

}  // namespace platform::store
