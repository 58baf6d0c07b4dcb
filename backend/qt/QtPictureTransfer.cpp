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
  QStringList filters{ToQString(question.TypeName + " (*." + question.Extension + ")")};
  QStringList suffixes{ToQString(question.Extension)};
  for (const Toolkit::TSaveFileType& type : question.MoreTypes) {
    filters << ToQString(type.Name + " (*." + type.Extension + ")");
    suffixes << ToQString(type.Extension);
  }
  QFileDialog dialog(parent, ToQString(question.Title),
                     QFile::decodeName(QByteArray::fromStdString(question.InitialPath())));
  dialog.setNameFilters(filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffixes.front());
  // A name typed without an extension takes the one of the type chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, filters, suffixes](const QString& filter) {
                     dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter)));
                   });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace QtBackend
