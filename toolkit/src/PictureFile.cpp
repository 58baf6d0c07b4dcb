/*
 * Saves a bitmap as a PNG, either to a given path or to one asked for. SavePictureAsked repeats
 * its question until a path is settled, then leaves encoding and writing to SavePicture. An answer
 * held for the whole process, when set, replaces both the dialog passed in and the widget set's.
 */
#include "Toolkit/PictureFile.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/OutputFile.h"
#include "Toolkit/PngEncoder.h"

namespace Toolkit {

namespace {

TSaveFileDialog& SaveFileAnswer() {
  static TSaveFileDialog answer;
  return answer;
}

bool FileExists(const std::string& path) {
  // The name is UTF-8 on every platform, which a plain string would not tell a Windows path.
  const std::filesystem::path name(
      std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
  // With an error code the query does not throw; a path that cannot be examined counts as absent.
  std::error_code error;
  return std::filesystem::exists(name, error);
}

// The question again, on the path that is to be saved.
TSaveFileQuestion AskingFor(TSaveFileQuestion question, const std::string& path) {
  const std::filesystem::path name(
      std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
  const std::u8string file = name.filename().u8string();
  question.FileName.assign(reinterpret_cast<const char*>(file.data()), file.size());
  // Cuts by byte length and keeps the separator: "/a/b.png" gives "/a/" and "b.png".
  question.Folder = path.substr(0, path.size() - question.FileName.size());
  return question;
}

}  // namespace

void SavePicture(const TBitmap& picture, const std::string& path) {
  try {
    // Encoding comes before the file is opened, so a picture that cannot be encoded leaves the
    // path untouched.
    const std::vector<std::uint8_t> png = EncodePng(picture);
    TOutputFile file(path);
    if (std::fwrite(png.data(), 1, png.size(), file.Stream()) != png.size()) {
      file.Fail(SystemReason());
    }
    file.Commit();
  } catch (const EWriteError& error) {
    std::string reason = error.Reason();
    if (!reason.empty()) {
      reason.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(reason.front())));
    }
    throw Exception("The picture could not be saved as \"" + path + "\": " + reason);
  }
}

void SavePictureAsked(const TBitmap& picture, TSaveFileQuestion question,
                      const TSaveFileDialog& dialog) {
  const TSaveFileDialog& ask = SaveFileAnswer() ? SaveFileAnswer() : dialog;
  for (;;) {
    const std::string chosen = ask(question);
    if (chosen.empty()) return;
    const std::string path = PathWithExtension(chosen, question.Extension);
    // An added extension names a file the user has not confirmed. If it exists, the full name is
    // asked about; accepting it unchanged makes path equal chosen, which ends the loop.
    if (path != chosen && FileExists(path)) {
      question = AskingFor(std::move(question), path);
      continue;
    }
    SavePicture(picture, path);
    // Reached only after a successful save, because SavePicture throws on a write error.
    RememberSaveFolder(path);
    return;
  }
}

std::string AskSaveFile(const TSaveFileQuestion& question) {
  if (SaveFileAnswer()) return SaveFileAnswer()(question);
  return Application->WidgetSet().AskSaveFile(question);
}

void SetSaveFileAnswer(TSaveFileDialog answer) {
  SaveFileAnswer() = std::move(answer);
}

}  // namespace Toolkit
