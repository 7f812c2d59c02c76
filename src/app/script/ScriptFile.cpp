/*
 * Loads a script into memory within a size limit, and writes scripts through a plain or a gzip
 * writer. On the way in, ReadScriptFile takes the raw bytes and passes them to Inflate if they
 * begin as gzip does. Failures travel as text: a read puts its reason in ScriptText, while a
 * writer remembers its first one and keeps accepting calls until Close returns it.
 */
#include "app/script/ScriptFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace gz::app::script {
namespace {

// Call it straight after the call that failed, before another library call can change errno.
std::string ErrnoText() {
  return std::error_code(errno, std::generic_category()).message();
}

// Up to `limit` bytes of the file; the rest is left unread. Empty, or why it could not be read.
std::string ReadUpTo(int fd, std::size_t limit, std::string& bytes) {
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  while (bytes.size() < limit) {
    const std::size_t had = bytes.size();
    // Grown by a chunk, then shrunk to what arrived, so the short reads a pipe gives leave no
    // padding in the text.
    bytes.resize(had + std::min(kChunk, limit - had));
    const ssize_t n = ::read(fd, bytes.data() + had, bytes.size() - had);
    // A signal interrupted the read before it gave a byte; the added space is dropped and the read
    // is tried again.
    if (n < 0 && errno == EINTR) {
      bytes.resize(had);
      continue;
    }
    if (n < 0) {
      const std::string why = ErrnoText();
      bytes.resize(had);
      return why;
    }
    bytes.resize(had + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  return {};
}

bool IsGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

// The text of gzip data read whole (members one after another, as gzip writes them).
ScriptText Inflate(std::string_view bytes) {
  ScriptText out;
  z_stream z{};
  // Adding 16 makes zlib accept only a gzip wrapper and check its trailer.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
    out.error = "cannot start reading the gzip data";
    return out;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  // The cast loses nothing: ReadScriptFile lets at most kLargestScript bytes through.
  z.avail_in = static_cast<uInt>(bytes.size());
  char buffer[1 << 16];
  while (true) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    const int code = inflate(&z, Z_NO_FLUSH);
    out.text.append(buffer, sizeof buffer - z.avail_out);
    // Checked after each buffer, so a small file that expands enormously takes at most 64 KiB over
    // the limit before it is refused.
    if (out.text.size() > kLargestScript) {
      out.error = fmt::format("the text is larger than {} MiB once uncompressed, more than a script may be",
                              kLargestScript >> 20);
      break;
    }
    if (code == Z_STREAM_END) {
      // zlib leaves next_in just past the finished member. Another gzip start there means more
      // text to append; other trailing bytes are ignored.
      if (!IsGzip(std::string_view(reinterpret_cast<const char*>(z.next_in), z.avail_in))) break;
      inflateReset(&z);
      continue;
    }
    // The data stopping short of its trailer is a cut-off file; anything else is damage.
    if (code == Z_BUF_ERROR || (code == Z_OK && z.avail_in == 0 && z.avail_out > 0)) {
      // Room left in the buffer shows that inflate had no more to give. With a full buffer the
      // loop goes round again, as zlib may still hold text.
      out.cutOff = true;
      break;
    }
    if (code != Z_OK) {
      out.error = fmt::format("the gzip data is damaged ({})", z.msg ? z.msg : "no detail");
      break;
    }
  }
  inflateEnd(&z);
  return out;
}

// Owns the FILE. Only the first failure is kept, since later ones often just follow from it.
class PlainWriter final : public ScriptWriter {
 public:
  explicit PlainWriter(std::FILE* f) : file(f) {}
  ~PlainWriter() override { (void)Close(); }
  void Write(std::string_view text) override {
    if (file && std::fwrite(text.data(), 1, text.size(), file) != text.size() && failure.empty())
      failure = ErrnoText();
  }
  void Flush() override {
    if (file && std::fflush(file) != 0 && failure.empty()) failure = ErrnoText();
  }
  std::string Close() override {
    if (file) {
      // fclose writes out what is still buffered, so a full disk may show only here. Clearing
      // `file` lets the destructor call Close again harmlessly.
      if (std::fclose(file) != 0 && failure.empty()) failure = ErrnoText();
      file = nullptr;
    }
    return failure;
  }

 private:
  std::FILE* file;
  std::string failure;
};

class GzipWriter final : public ScriptWriter {
 public:
  explicit GzipWriter(gzFile f) : file(f) {}
  ~GzipWriter() override { (void)Close(); }
  void Write(std::string_view text) override {
    if (!file || text.empty()) return;
    if (gzwrite(file, text.data(), static_cast<unsigned>(text.size())) != static_cast<int>(text.size()))
      Fail();
  }
  void Flush() override {
    // A sync flush lets everything so far be uncompressed, at some cost in size. Without the
    // trailer that gzclose writes, Inflate returns that text with cutOff set.
    if (file && gzflush(file, Z_SYNC_FLUSH) != Z_OK) Fail();
  }
  std::string Close() override {
    if (file) {
      // gzclose frees the handle even when it fails, so gzerror can no longer be asked and the
      // reason is a fixed text.
      if (gzclose(file) != Z_OK && failure.empty()) failure = "the compressed file could not be finished";
      file = nullptr;
    }
    return failure;
  }

 private:
  void Fail() {
    int code = Z_OK;
    // The message belongs to the open gzFile, so it is copied here.
    if (failure.empty()) failure = gzerror(file, &code);
  }
  gzFile file;
  std::string failure;
};

}  // namespace

ScriptText ReadScriptFile(const std::filesystem::path& file) {
  ScriptText out;
  // Read once, from the start, so a pipe or /dev/stdin works as a file does.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    out.error = fmt::format("cannot open the file: {}", ErrnoText());
    return out;
  }
  std::string bytes;
  // The one extra byte tells a file of exactly 67108864 bytes, which is accepted, from a larger
  // one.
  const std::string why = ReadUpTo(fd, kLargestScript + 1, bytes);
  ::close(fd);
  if (!why.empty()) {
    out.error = fmt::format("cannot read the file: {}", why);
    return out;
  }
  if (bytes.size() > kLargestScript) {
    out.error =
        fmt::format("the file is larger than {} MiB, more than a script may be", kLargestScript >> 20);
    return out;
  }
  if (IsGzip(bytes)) return Inflate(bytes);
  out.text = std::move(bytes);
  return out;
}

std::unique_ptr<ScriptWriter> ScriptWriter::Open(const std::filesystem::path& file, std::string& why) {
  // Only the last extension counts, and its case matters: "run.txt.gz" is compressed, "run.GZ" is
  // not.
  if (file.extension() == ".gz") {
    gzFile f = gzopen(file.c_str(), "wb");
    if (!f) {
      why = fmt::format("cannot write {}: {}", file.string(), ErrnoText());
      return nullptr;
    }
    return std::make_unique<GzipWriter>(f);
  }
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    why = fmt::format("cannot write {}: {}", file.string(), ErrnoText());
    return nullptr;
  }
  return std::make_unique<PlainWriter>(f);
}

}  // namespace gz::app::script
