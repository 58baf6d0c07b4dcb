#include "QtBackend/QtPictureTransfer.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdint>
#include <vector>

#include "QtBackend/QtConvert.h"
#include "Toolkit/PngEncoder.h"

namespace QtBackend {

void CopyPicture(const Toolkit::TBitmap& bitmap) {
  const std::vector<std::uint8_t> png = Toolkit::EncodePng(bitmap);
  auto* data = new QMimeData;
  // The PNG alone: every program that takes images, Qt's own included, reads it, and no copy
  // made by another encoder stands beside it.
  data->setData(QStringLiteral("image/png"), QByteArray(reinterpret_cast<const char*>(png.data()),
                                                        static_cast<qsizetype>(png.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

std::string AskSavePath(QWidget* parent, const Toolkit::TSaveFileQuestion& question) {
  QFileDialog dialog(parent, ToQString(question.Title),
                     QFile::decodeName(QByteArray::fromStdString(question.InitialPath())),
                     ToQString(question.TypeName + " (*." + question.Extension + ")"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(ToQString(question.Extension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace QtBackend
