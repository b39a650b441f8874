#include "layout/LayoutConfigFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace quellmark {
namespace {

std::string Reason(const std::string& path, const QFileDevice& file) {
  return path + ": " + file.errorString().toStdString();
}

}  // namespace

LayoutConfigReadResult ReadLayoutConfigFile(const std::string& path, LayoutConfigImage& image) {
  LayoutConfigReadResult result;
  const QString name = QString::fromStdString(path);
  if (!QFileInfo::exists(name)) return result;
  QFile file(name);
  if (QFileInfo(name).isDir() || !file.open(QIODevice::ReadOnly)) {
    result.status = LayoutConfigReadResult::Status::kFailed;
    result.error = QFileInfo(name).isDir() ? path + ": is a folder" : Reason(path, file);
    return result;
  }
  LayoutConfigImage read = image;
  const qint64 count =
      file.read(reinterpret_cast<char*>(read.data()), static_cast<qint64>(read.size()));
  if (count < 0) {
    result.status = LayoutConfigReadResult::Status::kFailed;
    result.error = Reason(path, file);
    return result;
  }
  image = read;
  result.status = LayoutConfigReadResult::Status::kRead;
  result.bytesRead = static_cast<std::size_t>(count);
  return result;
}

LayoutConfigWriteResult WriteLayoutConfigFile(const std::string& path,
                                              const LayoutConfigImage& image) {
  LayoutConfigWriteResult result;
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    result.error = Reason(path, file);
    return result;
  }
  const qint64 size = static_cast<qint64>(image.size());
  if (file.write(reinterpret_cast<const char*>(image.data()), size) != size) {
    result.error = Reason(path, file);
    file.cancelWriting();
    return result;
  }
  if (!file.commit()) {
    result.error = Reason(path, file);
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace quellmark
