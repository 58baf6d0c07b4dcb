// Replacing a picture file: only a file the user may write is replaced, the new file keeps the
// old one's permission bits (and owner, where the user may give it), and a symbolic link is
// written through to the file it names. Each case runs for both writers, since each makes its
// own output file.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Render/PictureWriters.h"
#include "RenderChecks.h"
#include "RenderTestSupport.h"
#include "Toolkit/Colors.h"

namespace {

using namespace Toolkit;
using RenderTest::TScratchDir;
namespace fs = std::filesystem;

using TWriter = std::function<void(const std::string& path)>;

// The two writers, each drawing a small picture of its own.
std::vector<std::pair<std::string, TWriter>> Writers() {
  static const TBitmap bitmap(4, 4);
  static const std::vector<TShapeCall> calls = {{TShapeKind::Rectangle,
                                                 {0, 0, 4, 4},
                                                 {clBlack, TPenStyle::psSolid},
                                                 {clWhite, TBrushStyle::bsSolid}}};
  return {{"png", [](const std::string& path) { Render::WritePng(bitmap, path); }},
          {"svg", [](const std::string& path) { Render::WriteSvg(calls, 4, 4, path); }}};
}

const std::string Previous = "the picture that was here before\n";

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777u;
}

// Runs the writer in a child process as a user who is not the files' owner: as root, the
// unprivileged "nobody"; otherwise this user, for whom a mode without write bits is enough.
// Returns the child's exit code: 0 written, 1 refused with an EWriteError naming the path.
int WriteAsAnotherUser(const TWriter& write, const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t nobody = 65534;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
      _exit(3);
    }
    try {
      write(path);
    } catch (const Render::EWriteError& error) {
      _exit(std::string(error.what()).find("'" + path + "'") != std::string::npos ? 1 : 2);
    }
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(OutputFile, RefusesToReplaceAFileTheUserMayNotWrite) {
  for (const auto& [extension, write] : Writers()) {
    SCOPED_TRACE(extension);
    TScratchDir dir;
    // The folder is open to everyone, as a shared one is; the file in it is read-only.
    fs::permissions(dir / "", fs::perms::all);
    const std::string target = dir / ("picture." + extension);
    RenderTest::WriteFile(target, Previous);
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    EXPECT_EQ(WriteAsAnotherUser(write, target), 1);

    EXPECT_EQ(RenderTest::ReadFile(target), Previous);
    EXPECT_EQ(ModeOf(target), 0444u);
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"picture." + extension});
  }
}

TEST(OutputFile, ReplacedFileKeepsItsPermissionBits) {
  for (const auto& [extension, write] : Writers()) {
    for (const mode_t mode : {0600u, 0640u, 0604u, 0664u, 0755u}) {
      SCOPED_TRACE(extension + " " + std::to_string(mode));
      TScratchDir dir;
      const std::string target = dir / ("picture." + extension);
      RenderTest::WriteFile(target, Previous);
      ASSERT_EQ(chmod(target.c_str(), mode), 0);

      write(target);

      EXPECT_NE(RenderTest::ReadFile(target), Previous);
      EXPECT_EQ(ModeOf(target), mode);
      EXPECT_EQ(dir.Entries(), std::set<std::string>{"picture." + extension});
    }
  }
}

TEST(OutputFile, WritesNamesAsLongAsTheFileSystemAllows) {
  // 255 bytes is the longest name ext4 and tmpfs take; the new file's temporary name must fit
  // as well as the target's does, whether the target is new or replaced.
  for (const auto& [extension, write] : Writers()) {
    for (const std::size_t length : {249u, 255u}) {
      for (const bool existing : {false, true}) {
        SCOPED_TRACE(extension + " " + std::to_string(length) + (existing ? " replaced" : " new"));
        TScratchDir dir;
        const std::string name = std::string(length - extension.size() - 1, 'a') + "." + extension;
        const std::string target = dir / name;
        if (existing) RenderTest::WriteFile(target, Previous);

        write(target);

        EXPECT_NE(RenderTest::ReadFile(target), existing ? Previous : "");
        EXPECT_EQ(dir.Entries(), std::set<std::string>{name});
      }
    }
  }
}

TEST(OutputFile, ReplacedFileKeepsItsOwnerWhenRootReplacesIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  for (const auto& [extension, write] : Writers()) {
    SCOPED_TRACE(extension);
    TScratchDir dir;
    const std::string target = dir / ("picture." + extension);
    RenderTest::WriteFile(target, Previous);
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);

    write(target);

    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777u, 0600u);
  }
}

TEST(OutputFile, WritesThroughSymbolicLinks) {
  struct TLink {
    std::string Name;  // in the folder "links"
    std::string To;    // "@" stands for the scratch folder
  };
  struct TCase {
    const char* Name;
    std::vector<TLink> Links;  // the first is the one written to
  };
  const std::vector<TCase> cases = {
      {"absolute link", {{"link", "@/real/picture"}}},
      {"relative link into another folder", {{"link", "../real/picture"}}},
      {"link to a link", {{"link", "second"}, {"second", "../real/picture"}}},
  };
  for (const auto& [extension, write] : Writers()) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(extension + ", " + c.Name);
      TScratchDir dir;
      fs::create_directories(dir / "real");
      fs::create_directories(dir / "links");
      const std::string file = dir / ("real/picture." + extension);
      RenderTest::WriteFile(file, Previous);
      ASSERT_EQ(chmod(file.c_str(), 0640), 0);
      for (const TLink& link : c.Links) {
        const std::string to = link.To.starts_with('@') ? dir / link.To.substr(2) : link.To;
        fs::create_symlink(to + "." + extension, dir / ("links/" + link.Name + "." + extension));
      }
      const std::string written = dir / ("links/" + c.Links.front().Name + "." + extension);

      write(written);

      EXPECT_TRUE(fs::is_symlink(written));
      EXPECT_NE(RenderTest::ReadFile(file), Previous);
      EXPECT_EQ(RenderTest::ReadFile(written), RenderTest::ReadFile(file));
      EXPECT_EQ(ModeOf(file), 0640u);
      // Nothing is left beside the links or beside the file.
      EXPECT_EQ(std::distance(fs::directory_iterator(dir / "links"), fs::directory_iterator()),
                static_cast<std::ptrdiff_t>(c.Links.size()));
      EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
    }
  }
}

TEST(OutputFile, RefusesALinkToNothingAndWhatIsNoRegularFile) {
  for (const auto& [extension, write] : Writers()) {
    SCOPED_TRACE(extension);
    TScratchDir dir;
    const std::string dangling = dir / ("dangling." + extension);
    fs::create_symlink(dir / "nowhere/picture.png", dangling);
    const std::string device = dir / ("null." + extension);
    fs::create_symlink("/dev/null", device);
    for (const std::string& target : {dangling, device}) {
      SCOPED_TRACE(target);
      const std::string error = RenderTest::WriteErrorOf([&] { write(target); });
      EXPECT_NE(error.find("'" + target + "'"), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"dangling." + extension, "null." + extension}));
  }
}

}  // namespace
