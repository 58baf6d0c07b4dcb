/*
 * Finds two outputs of one run that would land in the same file and words the message about them.
 * Each output asked for is turned into an identity, then the identities are compared in pairs and
 * the first match is reported. Files that exist are told apart by device and inode, the others by
 * their resolved names.
 */
#include "Render/OutputPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace Render {

namespace {

// A file as the system knows it when it exists, or the name it will be made under.
struct TFileIdentity {
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  std::filesystem::path Name;
};

// As many links in a row as the system itself follows before it gives up.
constexpr int MostLinks = 40;

// stat follows links, so two links to one existing file get the same identity. When it fails, for
// whatever reason, the path is treated as a file still to be made.
TFileIdentity IdentityOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) return {true, status.st_dev, status.st_ino, {}};
  std::error_code error;
  std::filesystem::path name = std::filesystem::absolute(path, error);
  // Writing through a link whose target is missing makes the target, so the name has to be the
  // target's: /tmp/a linking to out/b becomes /tmp/out/b.
  for (int links = 0; links < MostLinks && std::filesystem::is_symlink(name, error); ++links) {
    const std::filesystem::path target = std::filesystem::read_symlink(name, error);
    if (error) break;
    name = target.is_absolute() ? target : name.parent_path() / target;
  }
  // Resolves the directories that exist, so one directory reached by two routes gives one name.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(name, error);
  return {false, 0, 0, error ? name.lexically_normal() : resolved};
}

std::optional<TFileIdentity> StandardOutputIdentity() {
  struct stat status {};
  // A terminal or a pipe gives no identity and so takes no part in the comparison.
  if (fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return TFileIdentity{true, status.st_dev, status.st_ino, {}};
}

bool SameFile(const TFileIdentity& a, const TFileIdentity& b) {
  if (a.Exists != b.Exists) return false;
  return a.Exists ? a.Device == b.Device && a.Inode == b.Inode : a.Name == b.Name;
}

struct TOutput {
  std::string Option;  // as the message names it
  TFileIdentity Identity;
};

std::string Quoted(const std::string& text) {
  return '\'' + text + '\'';
}

}  // namespace

std::optional<std::string> SameFileOutputs(const TRenderOptions& options) {
  std::vector<TOutput> outputs;
  if (options.ToStandardOutput()) {
    if (auto identity = StandardOutputIdentity()) {
      outputs.push_back({"--output - (standard output)", *identity});
    }
  } else if (!options.Output.empty()) {
    outputs.push_back({"--output " + Quoted(options.Output), IdentityOf(options.Output)});
  }
  if (!options.Report.empty()) {
    outputs.push_back({"--report " + Quoted(options.Report), IdentityOf(options.Report)});
  }
  if (!options.Animation.empty()) {
    outputs.push_back({"--animate " + Quoted(options.Animation), IdentityOf(options.Animation)});
  }
  for (std::size_t first = 0; first < outputs.size(); ++first) {
    for (std::size_t second = first + 1; second < outputs.size(); ++second) {
      if (SameFile(outputs[first].Identity, outputs[second].Identity)) {
        return outputs[first].Option + " and " + outputs[second].Option +
               " are the same file: each would replace the other";
      }
    }
  }
  return std::nullopt;
}

}  // namespace Render
