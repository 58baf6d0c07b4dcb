#include "QtBackend/QtPictureTransfer.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdint>
#include <utility>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/OutputFile.h"
#include "Toolkit/PngEncoder.h"

namespace QtBackend {

namespace {

TSaveFileQuestion& SaveFileQuestion() {
  static TSaveFileQuestion question;
  return question;
}

QString AskWithTheDialog(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Save Picture As"), QStringLiteral("sunflower.png"),
                     QStringLiteral("PNG pictures (*.png)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("png"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace

void CopyPicture(const Toolkit::TBitmap& bitmap) {
  const std::vector<std::uint8_t> png = Toolkit::EncodePng(bitmap);
  auto* data = new QMimeData;
  // The PNG alone: every program that takes images, Qt's own included, reads it, and no copy
  // made by another encoder stands beside it.
  data->setData(QStringLiteral("image/png"), QByteArray(reinterpret_cast<const char*>(png.data()),
                                                        static_cast<qsizetype>(png.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

void SavePictureAs(QWidget* parent, const Toolkit::TBitmap& bitmap) {
  const TSaveFileQuestion& question = SaveFileQuestion();
  const QString path = question ? question(parent) : AskWithTheDialog(parent);
  if (path.isEmpty()) return;
  // The handler may wait beyond the nesting limit: it keeps the path itself.
  Toolkit::Application->CallHandler([&bitmap, path] {
    try {
      const std::vector<std::uint8_t> png = Toolkit::EncodePng(bitmap);
      Toolkit::TOutputFile file(QFile::encodeName(path).toStdString());
      if (std::fwrite(png.data(), 1, png.size(), file.Stream()) != png.size()) {
        file.Fail(Toolkit::SystemReason());
      }
      file.Commit();
    } catch (const Toolkit::EWriteError& error) {
      // The error box shows the toolkit's exceptions; the message names the file and why.
      throw Toolkit::Exception(error.what());
    }
  });
}

void SetSaveFileQuestion(TSaveFileQuestion question) {
  SaveFileQuestion() = std::move(question);
}

}  // namespace QtBackend
