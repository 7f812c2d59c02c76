#include "app/script/ScriptFile.h"

#include <fmt/format.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace gz::app::script {
namespace {

std::string ErrnoText() {
  return std::error_code(errno, std::generic_category()).message();
}

ScriptText ReadGzip(const std::filesystem::path& file) {
  ScriptText out;
  gzFile in = gzopen(file.c_str(), "rb");
  if (!in) {
    out.error = fmt::format("cannot open the file: {}", ErrnoText());
    return out;
  }
  char buffer[1 << 16];
  while (true) {
    const int n = gzread(in, buffer, sizeof buffer);
    if (n > 0) {
      out.text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    int code = Z_OK;
    const char* message = gzerror(in, &code);
    // The stream stopping short of its trailer is a cut-off file; anything else is damage.
    if (code == Z_BUF_ERROR) out.cutOff = true;
    else if (n < 0 || code != Z_OK) out.error = fmt::format("the gzip data is damaged ({})", message);
    break;
  }
  gzclose(in);
  return out;
}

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
    if (file && gzflush(file, Z_SYNC_FLUSH) != Z_OK) Fail();
  }
  std::string Close() override {
    if (file) {
      if (gzclose(file) != Z_OK && failure.empty()) failure = "the compressed file could not be finished";
      file = nullptr;
    }
    return failure;
  }

 private:
  void Fail() {
    int code = Z_OK;
    if (failure.empty()) failure = gzerror(file, &code);
  }
  gzFile file;
  std::string failure;
};

}  // namespace

ScriptText ReadScriptFile(const std::filesystem::path& file) {
  ScriptText out;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.error = fmt::format("cannot open the file: {}", ErrnoText());
    return out;
  }
  char magic[2] = {};
  in.read(magic, 2);
  if (in.gcount() == 2 && static_cast<unsigned char>(magic[0]) == 0x1f && static_cast<unsigned char>(magic[1]) == 0x8b)
    return ReadGzip(file);
  in.clear();
  in.seekg(0);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) out.error = "cannot read the file";
  out.text = text.str();
  return out;
}

std::unique_ptr<ScriptWriter> ScriptWriter::Open(const std::filesystem::path& file, std::string& why) {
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
