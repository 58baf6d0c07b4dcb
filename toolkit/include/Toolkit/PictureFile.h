// Saving a picture to a file, for every backend that saves: the one save of a bitmap to a path
// (its PNG, the very bytes the renderer writes, through the output file that replaces a file
// only by a complete new one, Toolkit/OutputFile.h), and the save of a picture through the
// platform's save dialog, which the backend shows and whose choice it reports. A failure is an
// Exception whose message is a sentence for the error box, with the system's reason in it. A
// test can answer the dialog's question in place of a person.
#pragma once

#include <functional>
#include <string>

#include "Toolkit/Commands.h"
#include "Toolkit/Graphics.h"

namespace Toolkit {

/// Writes the picture to `path` as a PNG; throws Exception ("The picture could not be saved as
/// "p.png": Permission denied").
void SavePicture(const TBitmap& picture, const std::string& path);

/// Shows the platform's save dialog for a question and gives the path chosen, UTF-8; "" when
/// the user cancelled.
using TSaveFileDialog = std::function<std::string(const TSaveFileQuestion& question)>;

/// The save of Save Picture As… on a platform with a save dialog: asks with `dialog`, saves
/// under the chosen name with the question's extension added where it has another
/// (PathWithExtension), and once saved remembers the folder for the next question. Where that name
/// is not the one chosen and a file of it exists, the dialog asks again on that name, so that its
/// own question whether to replace the file comes first. Throws as SavePicture.
void SavePictureAsked(const TBitmap& picture, TSaveFileQuestion question,
                      const TSaveFileDialog& dialog);

/// Asks where to save a file of the question's types, with the platform's save dialog
/// (TWidgetSet::AskSaveFile) or the answer a test gave; the path chosen, "" when cancelled.
/// The caller writes the file, and remembers its folder once it has (RememberSaveFolder).
std::string AskSaveFile(const TSaveFileQuestion& question);

/// Answers the save dialog's questions with `answer` from now on, in place of the dialog; an
/// empty one brings back the dialog.
void SetSaveFileAnswer(TSaveFileDialog answer);

}  // namespace Toolkit
