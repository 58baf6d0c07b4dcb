// Saving the picture through a save dialog, which a test answers in place of a person: the name
// saved under (with .png added to one of another type, and the dialog asked again where that
// name is a file already, so that its own question whether to replace it comes first), the
// folder the next question starts in, a cancelled dialog, and a failure told in a sentence with
// the system's reason, leaving nothing behind. Runs on every platform the unit tests do, the
// Windows build's output file included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/FileContents.h"
#include "Toolkit/Commands.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/PictureFile.h"
#include "Toolkit/PngEncoder.h"

namespace {

using namespace Toolkit;
namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

class PictureSave : public testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() /
              ("vantrelle-save-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
    FPicture.Canvas().Brush.Color = clYellow;
    FPicture.Canvas().Ellipse(2, 2, 14, 10);
    const std::vector<std::uint8_t> png = EncodePng(FPicture);
    FPng.assign(png.begin(), png.end());
    ForgetSaveFolder();
  }
  void TearDown() override {
    SetSaveFileAnswer({});
    ForgetSaveFolder();
    fs::remove_all(FFolder);
  }

  // Saves through the dialog, which gives the answers in turn and notes each question; the
  // dialog of the platform is never shown.
  std::vector<TSaveFileQuestion> SaveAnswering(const std::vector<std::string>& answers) {
    std::vector<TSaveFileQuestion> asked;
    SetSaveFileAnswer([&](const TSaveFileQuestion& question) {
      asked.push_back(question);
      return asked.size() <= answers.size() ? answers[asked.size() - 1] : std::string();
    });
    SavePictureAsked(FPicture, PictureSaveQuestion(), [](const TSaveFileQuestion&) {
      ADD_FAILURE() << "the platform's dialog was shown";
      return std::string();
    });
    return asked;
  }

  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(FFolder)) {
      names.push_back(Utf8(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path FFolder;
  TBitmap FPicture{16, 12};
  std::string FPng;
};

TEST_F(PictureSave, SavesUnderTheNameWithItsExtension) {
  struct TCase {
    const char* Chosen;
    const char* Saved;
  };
  for (const TCase& c :
       {TCase{"bare", "bare.png"}, TCase{"c.jpg", "c.jpg.png"}, TCase{"kept.PNG", "kept.PNG"}}) {
    SCOPED_TRACE(c.Chosen);
    const std::vector<TSaveFileQuestion> asked = SaveAnswering({Utf8(FFolder / c.Chosen)});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(TestSupport::FileContents(FFolder / c.Saved), FPng);
    EXPECT_FALSE(fs::exists(FFolder / c.Chosen) && std::string(c.Chosen) != c.Saved)
        << "nothing under the name without the extension";
  }
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"bare.png", "c.jpg.png", "kept.PNG"}))
      << "and no temporary file left";
}

TEST_F(PictureSave, TheNextQuestionStartsInTheFolderSavedTo) {
  const std::vector<TSaveFileQuestion> first = SaveAnswering({Utf8(FFolder / "one.png")});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first.front().InitialPath(), "sunflower.png");
  const std::vector<TSaveFileQuestion> second = SaveAnswering({});
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(fs::path(second.front().Folder), fs::path(Utf8(FFolder) + "/"));
  EXPECT_EQ(second.front().FileName, "sunflower.png");
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"one.png"}) << "a cancel saves nothing";
}

// "c.jpg" was the name the dialog asked about replacing; "c.jpg.png" is another file, which only
// the dialog's own question may replace.
TEST_F(PictureSave, AnExistingFileOfTheExtendedNameIsAskedAboutAgain) {
  { std::ofstream(FFolder / "c.jpg.png", std::ios::binary) << "an older picture"; }
  const std::string chosen = Utf8(FFolder / "c.jpg");
  const std::vector<TSaveFileQuestion> cancelled = SaveAnswering({chosen});
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(fs::path(cancelled[1].InitialPath()), FFolder / "c.jpg.png");
  EXPECT_EQ(TestSupport::FileContents(FFolder / "c.jpg.png"), "an older picture")
      << "cancelled the second time";

  const std::vector<TSaveFileQuestion> confirmed =
      SaveAnswering({chosen, cancelled[1].InitialPath()});
  ASSERT_EQ(confirmed.size(), 2u);
  EXPECT_EQ(TestSupport::FileContents(FFolder / "c.jpg.png"), FPng);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"c.jpg.png"});
}

TEST_F(PictureSave, AFailureIsASentenceWithTheSystemsReason) {
  const std::string missing = Utf8(FFolder / "no such folder" / "p.png");
  std::string message;
  try {
    SaveAnswering({missing});
    ADD_FAILURE() << "saved into a folder that does not exist";
  } catch (const Exception& error) {
    message = error.Message();
  }
  const std::string start = "The picture could not be saved as \"" + missing + "\": ";
  ASSERT_EQ(message.compare(0, start.size(), start), 0) << message;
  ASSERT_GT(message.size(), start.size() + 1) << message;
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(message[start.size()]))) << message;
  EXPECT_FALSE(fs::exists(FFolder / "no such folder"));
  EXPECT_TRUE(FilesInFolder().empty());
  EXPECT_EQ(PictureSaveQuestion().Folder, "") << "a failed save leaves the folder as it was";
}

}  // namespace
