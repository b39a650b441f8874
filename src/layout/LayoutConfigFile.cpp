#include "layout/LayoutConfigFile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace quellmark {
namespace {

std::string Reason(const std::string& path, const QFileDevice& file) {
  return path + ": " + file.errorString().toStdString();
}

}  // namespace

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
