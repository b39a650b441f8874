// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace quellmark::testing {

// What the quellmarkctl program at |program| writes for "layout build" with |arguments|; empty
// (and a test failure) when it fails.
inline QByteArray BuildWithQuellmarkctl(const QString& program, const QStringList& arguments) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("built.bin"));
  QProcess ctl;
  ctl.start(program, QStringList{QStringLiteral("layout"), QStringLiteral("build")} + arguments +
                         QStringList{QStringLiteral("-o"), out});
  EXPECT_TRUE(ctl.waitForFinished(30000));
  EXPECT_EQ(ctl.exitCode(), 0) << ctl.readAllStandardError().toStdString();
  QFile file(out);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quellmark::testing
