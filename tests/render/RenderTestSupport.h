// What the renderer's tests share: a scratch directory that removes itself, whole-file reads,
// a PNG decoder on libpng's own reader, so that the files are checked by an independent
// implementation of the format, and the built renderer run as a user runs it.
#pragma once

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace RenderTest {

class TScratchDir {
 public:
  TScratchDir() {
    std::string name =
        (std::filesystem::temp_directory_path() / "vantrelle-render.XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr)
      throw std::runtime_error("cannot make a scratch directory");
    FPath = name;
  }
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  ~TScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }

  std::string operator/(const std::string& name) const { return (FPath / name).string(); }
  /// The names of the directory's entries.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FPath)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path FPath;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream contents;
  contents << stream.rdbuf();
  return contents.str();
}

inline void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

/// A decoded PNG: the file's own format as libpng reports it, and its pixels converted to the
/// bitmap's 0xFFRRGGBB words, row by row from the top.
struct TDecodedPng {
  std::string Error;
  png_uint_32 FileFormat = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) const {
    return Pixels.at(static_cast<std::size_t>(y * Width + x));
  }
};

inline TDecodedPng ReadPng(const std::string& path) {
  TDecodedPng decoded;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    decoded.Error = image.message;
    return decoded;
  }
  decoded.FileFormat = image.format;
  decoded.Width = static_cast<std::int32_t>(image.width);
  decoded.Height = static_cast<std::int32_t>(image.height);
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(std::size_t{image.width} * image.height * 3);
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    decoded.Error = image.message;
    return decoded;
  }
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    decoded.Pixels.push_back(0xFF000000u | std::uint32_t{rgb[i]} << 16 |
                             std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return decoded;
}

// Where standard output may go: anywhere, its first kilobyte only, or nowhere at all, as on a
// full disk (standard output is then /dev/full).
enum class TFileSizeLimit { None, OneKilobyte, FullDevice };

struct TRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// The renderer's command line without its options: the binary, behind the emulator that runs
// it when the build is for another processor.
inline std::vector<std::string> RendererCommand() {
  const std::string emulator = VANTRELLE_RENDER_EMULATOR;
  if (emulator.empty()) return {VANTRELLE_RENDER_BINARY};
  return {emulator, VANTRELLE_RENDER_BINARY};
}

/// Whether a limit on the renderer's address space shows how much memory it needs: not under
/// AddressSanitizer, which reserves terabytes up front, nor behind an emulator, which reserves
/// the guest's memory for itself.
inline bool CanLimitMemory() {
#ifdef VANTRELLE_SANITIZED
  return false;
#else
  return std::string(VANTRELLE_RENDER_EMULATOR).empty();
#endif
}

// Runs a command with its standard output and error caught in files. The file size limit
// makes every write past the first kilobyte fail, as a full disk would; an address space limit
// (in bytes, none when 0) makes every allocation beyond it fail, as on a machine out of memory.
inline TRun RunCommand(std::vector<std::string> words, TFileSizeLimit limit = TFileSizeLimit::None,
                       rlim_t addressSpace = 0) {
  const TScratchDir streams;
  const std::string outPath = streams / "stdout";
  const std::string errPath = streams / "stderr";
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int out = limit == TFileSizeLimit::FullDevice
                        ? open("/dev/full", O_WRONLY)
                        : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (limit == TFileSizeLimit::OneKilobyte) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      const rlimit oneKilobyte{1024, 1024};
      if (sigaction(SIGXFSZ, &ignore, nullptr) != 0 || setrlimit(RLIMIT_FSIZE, &oneKilobyte) != 0) {
        _exit(126);
      }
    }
    const rlimit memory{addressSpace, addressSpace};
    if (addressSpace != 0 && setrlimit(RLIMIT_AS, &memory) != 0) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return {};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath)};
}

// The renderer run with these arguments, as RunCommand runs any command.
inline TRun RunRenderer(const std::vector<std::string>& arguments,
                        TFileSizeLimit limit = TFileSizeLimit::None, rlim_t addressSpace = 0) {
  std::vector<std::string> words = RendererCommand();
  words.insert(words.end(), arguments.begin(), arguments.end());
  return RunCommand(std::move(words), limit, addressSpace);
}

}  // namespace RenderTest
