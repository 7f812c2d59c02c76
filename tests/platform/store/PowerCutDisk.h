#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/PowerCutVfs.h"

namespace platform::store::testing {

// The disk under a PowerCutVfs log, replayed record by record: at any point it can write out the
// store's files as a power cut there leaves them. Data written since a file's last sync is lost
// (optionally but for the last such write, torn in its last sector: the write got that far), and a
// name made or removed since its folder's last sync may be lost too.
class PowerCutDisk {
 public:
  static constexpr std::int64_t kSector = 512;

  struct Cut {
    bool tear = false;               // the last unsynced write reached the middle of its last sector
    bool folderChangesLost = false;  // names as at the folder's last sync (else as they are now)
  };

  PowerCutDisk(const std::vector<PowerCutVfs::Record>& log, const std::vector<std::string>& paths)
      : log(log), files(paths.size()) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      files[i].path = paths[i];
      files[i].name = std::filesystem::path(paths[i]).filename().string();
      files[i].folder = std::filesystem::path(paths[i]).parent_path().string();
    }
  }

  [[nodiscard]] std::size_t Applied() const { return next; }
  // Applies the records before `end` not applied yet.
  void ApplyUntil(std::size_t end) {
    for (; next < end && next < log.size(); ++next) Apply(next);
  }

  // Whether a cut with these options can give files other than the plain cut does.
  [[nodiscard]] bool CanTear() const { return LastUnsyncedWrite() != kNone; }
  [[nodiscard]] bool FolderChanged() const {
    return std::any_of(files.begin(), files.end(), [](const FileState& f) { return f.live != f.named; });
  }
  // False once the file's name would be lost by the cut.
  [[nodiscard]] bool Present(const std::string& name, const Cut& cut) const {
    for (const FileState& f : files)
      if (f.name == name) return (cut.folderChangesLost ? f.named : f.live) != nullptr;
    return false;
  }

  // The files as the cut leaves them: name and content.
  [[nodiscard]] std::vector<std::pair<std::string, std::vector<unsigned char>>> Render(const Cut& cut) const {
    std::vector<std::pair<std::string, std::vector<unsigned char>>> out;
    const std::size_t torn = cut.tear ? LastUnsyncedWrite() : kNone;
    for (const FileState& f : files) {
      const Inode* inode = cut.folderChangesLost ? f.named.get() : f.live.get();
      if (inode == nullptr) continue;
      std::vector<unsigned char> bytes = inode->durable;
      if (torn != kNone &&
          std::find(inode->pending.begin(), inode->pending.end(), torn) != inode->pending.end())
        Tear(log[torn], bytes);
      out.emplace_back(f.name, std::move(bytes));
    }
    return out;
  }
  // Empties `folder` and writes the files there as the cut leaves them.
  void WriteTo(const std::filesystem::path& folder, const Cut& cut) const {
    for (const auto& item : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(item);
    for (const auto& [name, bytes] : Render(cut))
      std::ofstream(folder / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  using Kind = PowerCutVfs::Record::Kind;

  struct Inode {
    std::vector<unsigned char> durable;  // as of its last sync
    std::vector<std::size_t> pending;    // writes and truncations since, as log indices
  };
  struct FileState {
    std::string path, name, folder;
    std::shared_ptr<Inode> live;   // what the name holds now
    std::shared_ptr<Inode> named;  // what it held at the folder's last sync
  };

  static void Put(std::vector<unsigned char>& bytes, std::int64_t offset, const unsigned char* data,
                  std::size_t size) {
    const auto end = static_cast<std::size_t>(offset) + size;
    if (bytes.size() < end) bytes.resize(end, 0);
    std::memcpy(bytes.data() + offset, data, size);
  }
  static void Replay(const PowerCutVfs::Record& r, std::vector<unsigned char>& bytes) {
    if (r.kind == Kind::Write)
      Put(bytes, r.offset, r.bytes.data(), r.bytes.size());
    else
      bytes.resize(static_cast<std::size_t>(r.offset), 0);
  }
  // The write reached the disk up to the middle of its last sector.
  static void Tear(const PowerCutVfs::Record& w, std::vector<unsigned char>& bytes) {
    if (w.kind != Kind::Write || w.bytes.empty()) return;
    const std::int64_t end = w.offset + static_cast<std::int64_t>(w.bytes.size());
    const std::int64_t lastSector = std::max(w.offset, (end - 1) / kSector * kSector);
    const std::int64_t reached = lastSector + (end - lastSector) / 2;
    if (reached > w.offset)
      Put(bytes, w.offset, w.bytes.data(), static_cast<std::size_t>(reached - w.offset));
  }

  [[nodiscard]] std::size_t LastUnsyncedWrite() const {
    std::size_t last = kNone;
    for (const FileState& f : files)
      for (const Inode* inode : {f.live.get(), f.named.get()})
        if (inode != nullptr)
          for (std::size_t i : inode->pending)
            if (log[i].kind == Kind::Write && (last == kNone || i > last)) last = i;
    return last;
  }

  void Apply(std::size_t index) {
    const PowerCutVfs::Record& r = log[index];
    FileState* f = r.file >= 0 ? &files[static_cast<std::size_t>(r.file)] : nullptr;
    switch (r.kind) {
      case Kind::Opened:
        f->live = std::make_shared<Inode>(Inode{r.bytes, {}});
        f->named = f->live;
        break;
      case Kind::Created:
        f->live = std::make_shared<Inode>();
        break;
      case Kind::Write:
      case Kind::Truncate:
        if (f->live) f->live->pending.push_back(index);
        break;
      case Kind::Sync:
        if (f->live) {
          for (std::size_t i : f->live->pending) Replay(log[i], f->live->durable);
          f->live->pending.clear();
        }
        break;
      case Kind::FolderSync:
        for (FileState& each : files)
          if (each.folder == r.folder) each.named = each.live;
        break;
      case Kind::Delete:
        f->live = nullptr;
        break;
      case Kind::Mark:
        break;
    }
  }

  const std::vector<PowerCutVfs::Record>& log;
  std::vector<FileState> files;
  std::size_t next = 0;
};

}  // namespace platform::store::testing
