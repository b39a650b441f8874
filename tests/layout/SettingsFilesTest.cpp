// SPDX-License-Identifier: GPL-3.0-or-later
// app.ini and layout_config.bin on disk: exact round trips, defaults, and failures that are told.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <functional>

#include "layout/AppSettings.h"
#include "layout/IniFile.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigFile.h"
#include "layout/LayoutFileBytes.h"

namespace quellmark {
namespace {

// Writes app.ini and layout_config.bin into a temporary folder, reads them back and compares
// values, raw bytes and error texts. Write and Read bypass the functions under test, so a test can
// plant exact bytes and see exactly what was stored. Settings travel as a USB name and a layout
// index, and a read returns them together with an error that is empty on success. GoogleTest
// builds a new fixture for each test, so no files carry over.
class SettingsFilesTest : public ::testing::Test {
 protected:
  QString PathOf(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile file(PathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // A file that cannot be opened and an empty one both come back as an empty array, so a test that
  // expects content fails in either case.
  QByteArray Read(const char* name) const {
    QFile file(PathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

// Each name overwrites the one before in the same app.ini, so leftovers of a longer value would
// show up in the next comparison.
TEST_F(SettingsFilesTest, NamesRoundTripExactly) {
  const QString names[] = {
      QStringLiteral("a,b,c"),      QStringLiteral("\"quoted\""), QStringLiteral("  lead"),
      QStringLiteral("trail  "),    QStringLiteral("x=y;z #w"),   QStringLiteral("Ærøskøbing"),
      QStringLiteral("Клавиатура"), QStringLiteral("'single'"),   QString(),
  };
  for (const QString& name : names) {
    ASSERT_TRUE(WriteAppSettings(dir_.path(), {name, 5})) << name.toStdString();
    const AppSettingsReadResult read = ReadAppSettings(dir_.path());
    EXPECT_EQ(read.settings.usbName, name);
    EXPECT_EQ(read.settings.comboSel, 5);
    EXPECT_TRUE(read.error.isEmpty());
  }
  // The last name is a null QString: it is stored as an empty value, with the key still present,
  // and compares equal to the empty string read back.
  EXPECT_EQ(Read("app.ini"), QByteArray("[config]\nUSBName=\ncomboSel=5\n"));
}

TEST_F(SettingsFilesTest, DefaultsAndLimits) {
  const int ukQuellmark = *LayoutCatalogue::FindLayout(u"UK_Quellmark");
  // Section and key names match in any case. The space before a key is dropped, but one after the
  // equals sign belongs to the value, so " usbname = " gives a single space. A number outside 0 to
  // 12 gives the default layout, as does an empty value. Names are cut to 31 characters on
  // reading: the 40 digits come back as three runs of 0 to 9 and one more 0.
  struct Case {
    const char* file;  // nullptr: no app.ini
    QString usbName;
    int comboSel;
  } cases[] = {
      {nullptr, {}, ukQuellmark},
      {"[other]\nUSBName=x\ncomboSel=3\n", {}, ukQuellmark},
      {"[config]\ncomboSel=12\n", {}, 12},
      {"[config]\ncomboSel=13\n", {}, ukQuellmark},
      {"[config]\ncomboSel=-1\n", {}, ukQuellmark},
      // Read as the platform reads an integer: text without a leading digit is 0.
      {"[config]\ncomboSel=abc\n", {}, 0},
      {"[config]\ncomboSel=-0\n", {}, 0},
      {"[config]\ncomboSel=99999999999\n", {}, ukQuellmark},
      {"[config]\ncomboSel=\n", {}, ukQuellmark},
      {"[CONFIG]\r\n usbname = \r\nCOMBOSEL=0\r\n", QStringLiteral(" "), 0},
      {"[config]\nUSBName=0123456789012345678901234567890123456789\n",
       QStringLiteral("0123456789012345678901234567890"), ukQuellmark},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    QFile::remove(PathOf("app.ini"));
    if (c.file) Write("app.ini", c.file);
    const AppSettings settings = ReadAppSettings(dir_.path()).settings;
    EXPECT_EQ(settings.usbName, c.usbName);
    EXPECT_EQ(settings.comboSel, c.comboSel);
  }
  // Written names are cut to 16 characters.
  ASSERT_TRUE(WriteAppSettings(dir_.path(), {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 0}));
  EXPECT_EQ(ReadAppSettings(dir_.path()).settings.usbName, QStringLiteral("ABCDEFGHIJKLMNOP"));
}

// Only the two settings change: comboSel is replaced where it stands, and USBName, which the file
// lacks, is added after the last line of [config], ahead of the blank line before [last].
TEST_F(SettingsFilesTest, WritingKeepsTheRestOfTheFileAndItsEncoding) {
  const QString text = QStringLiteral(
      "; written by "
      "hand\r\n[window]\r\nx=1\r\n[config]\r\ncomboSel=2\r\nother=ü\r\n\r\n[last]\r\n");
  // FF FE is the little-endian byte-order mark; each unit then follows low byte first, so ü
  // (0x00FC) is stored as FC 00.
  QByteArray utf16("\xFF\xFE", 2);
  for (QChar unit : text) {
    utf16.append(static_cast<char>(unit.unicode() & 0xFF));
    utf16.append(static_cast<char>(unit.unicode() >> 8));
  }
  Write("app.ini", utf16);
  EXPECT_EQ(ReadAppSettings(dir_.path()).settings.comboSel, 2);

  ASSERT_TRUE(WriteAppSettings(dir_.path(), {QStringLiteral("Tastatur"), 7}));
  const QByteArray written = Read("app.ini");
  ASSERT_TRUE(written.startsWith("\xFF\xFE"));
  EXPECT_EQ(QStringDecoder(QStringDecoder::Utf16LE).decode(written.mid(2)),
            QStringLiteral("; written by hand\r\n[window]\r\nx=1\r\n[config]\r\ncomboSel=7\r\n"
                           "other=ü\r\nUSBName=Tastatur\r\n\r\n[last]\r\n"));
}

// Files the platform's settings functions read and write: ANSI in the user's code page, UTF-16
// without a byte-order mark, NULs, numbers followed by other text. Read as the platform reads
// them, and written back in the file's own encoding with the rest of each line kept.
TEST_F(SettingsFilesTest, SettingsInEveryEncodingTheFileMayHave) {
  // Splits each 16-bit unit by hand and adds no mark, so the reader has only the bytes themselves
  // to tell the order from: "[" is 5B 00 in little-endian and 00 5B in big-endian.
  const auto utf16 = [](const QString& text, bool littleEndian) {
    QByteArray bytes;
    for (QChar unit : text) {
      const char low = static_cast<char>(unit.unicode() & 0xFF);
      const char high = static_cast<char>(unit.unicode() >> 8);
      bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
  };
  const QString before = QStringLiteral("[config]\r\nUSBName=Käse\r\ncomboSel=3\r\nx=ü\r\n");
  const QString after = QStringLiteral("[config]\r\nUSBName=Größe\r\ncomboSel=7\r\nx=ü\r\n");
  // The locale picks the ANSI code page: under de_DE the byte E4 reads as ä, under cs_CZ 9A reads
  // as š. The NUL row needs QByteArrayLiteral, which takes the length of the literal; a conversion
  // from a char pointer would stop at the first NUL. The literals are split after \xDF because a
  // hex escape would take the following e as another digit.
  struct Case {
    const char* name;
    const char* locale;
    QByteArray file;
    QString usbName;
    int comboSel;
    QByteArray written;  // after writing "Größe" and 7
  } cases[] = {
      {"ANSI 1252", "de_DE.UTF-8", "[config]\r\nUSBName=K\xE4se\r\ncomboSel=3\r\nx=\xFC\r\n",
       QStringLiteral("Käse"), 3,
       "[config]\r\nUSBName=Gr\xF6\xDF"
       "e\r\ncomboSel=7\r\nx=\xFC\r\n"},
      {"ANSI 1250", "cs_CZ.UTF-8", "[config]\nUSBName=\x9Akoda\ncomboSel=1\n",
       QStringLiteral("škoda"), 1,
       "[config]\nUSBName=Gr\xF6\xDF"
       "e\ncomboSel=7\n"},
      {"UTF-16LE without a mark", "C", utf16(before, true), QStringLiteral("Käse"), 3,
       utf16(after, true)},
      {"UTF-16BE without a mark", "C", utf16(before, false), QStringLiteral("Käse"), 3,
       utf16(after, false)},
      {"a NUL ends a value", "C",
       QByteArrayLiteral("[config]\nUSBName=ab\0cd\ncomboSel=5\0"
                         "9\n"),
       QStringLiteral("ab"), 5, QByteArray("[config]\nUSBName=Größe\ncomboSel=7\n")},
      {"digits before other text",
       "C",
       "[config]\ncomboSel= 5x\n",
       {},
       5,
       "[config]\ncomboSel=7\nUSBName=Größe\n"},
      {"a sign", "C", "[config]\ncomboSel=+4\n", {}, 4, "[config]\ncomboSel=7\nUSBName=Größe\n"},
      // As the platform reads it: no leading digit is 0, not the default layout.
      {"no digit", "C", "[config]\ncomboSel=x5\n", {}, 0, "[config]\ncomboSel=7\nUSBName=Größe\n"},
  };
  // The environment belongs to the whole process, so the value is put back after the loop. An
  // unset variable comes back as an empty value, which POSIX locale lookup treats as unset.
  const QByteArray savedLocale = qgetenv("LC_ALL");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qputenv("LC_ALL", c.locale);
    Write("app.ini", c.file);
    const AppSettingsReadResult read = ReadAppSettings(dir_.path());
    EXPECT_EQ(read.settings.usbName, c.usbName);
    EXPECT_EQ(read.settings.comboSel, c.comboSel);
    ASSERT_TRUE(WriteAppSettings(dir_.path(), {QStringLiteral("Größe"), 7}));
    EXPECT_EQ(Read("app.ini"), c.written);
  }
  qputenv("LC_ALL", savedLocale);
}

// A layout file is read with a bound and only when it is a regular file: a device or a FIFO would
// otherwise grow without end or block.
TEST_F(SettingsFilesTest, LayoutFilesAreReadWithABound) {
  // 4096 bytes is the size of a layout image. A longer file is read to one byte past that, 4097 of
  // 10000, which is enough to tell that it is too long, while fileSize still reports the full
  // length. A short file also gets kRead, so that status alone does not mean a complete image.
  Write("short.bin", QByteArray(100, '\x22'));
  Write("whole.bin", QByteArray(4096, '\x33'));
  Write("long.bin", QByteArray(10000, '\x44'));
  Write("unreadable.bin", QByteArray(4096, '\x55'));
  QFile::setPermissions(PathOf("unreadable.bin"), QFileDevice::WriteOwner);
  QDir(dir_.path()).mkdir(QStringLiteral("folder.bin"));
  // Opening a FIFO for reading normally blocks until a writer appears, so this row would hang the
  // run if the file type were not looked at in time.
  ASSERT_EQ(::mkfifo(PathOf("fifo.bin").toLocal8Bit().constData(), 0600), 0);
  // Root reads whatever its permissions say.
  const bool permissionsHold = ::geteuid() != 0;

  using Status = LayoutConfigBytes::Status;
  struct Case {
    std::string path;
    Status status;
    std::size_t bytesRead;
    std::uintmax_t fileSize;
    std::string error;  // the end of the error, after the path
  } cases[] = {
      {PathOf("missing.bin").toStdString(), Status::kMissing, 0, 0, ""},
      {PathOf("short.bin").toStdString(), Status::kRead, 100, 100, ""},
      {PathOf("whole.bin").toStdString(), Status::kRead, 4096, 4096, ""},
      {PathOf("long.bin").toStdString(), Status::kRead, 4097, 10000, ""},
      {PathOf("folder.bin").toStdString(), Status::kFailed, 0, 0, ": is a directory"},
      {PathOf("fifo.bin").toStdString(), Status::kFailed, 0, 0, ": is not a regular file"},
      {"/dev/zero", Status::kFailed, 0, 0, ": is not a regular file"},
      {PathOf("unreadable.bin").toStdString(), permissionsHold ? Status::kFailed : Status::kRead,
       permissionsHold ? 0u : 4096u, permissionsHold ? 0u : 4096u,
       permissionsHold ? ": Permission denied" : ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const LayoutConfigBytes read = ReadLayoutConfigBytes(c.path);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.bytes.size(), c.bytesRead);
    EXPECT_EQ(read.fileSize, c.fileSize);
    EXPECT_EQ(read.error, c.error.empty() ? "" : c.path + c.error);
  }

  LayoutConfigImage image;
  image.fill(0x33);
  ASSERT_TRUE(WriteLayoutConfigFile(PathOf("layout_config.bin").toStdString(), image));
  EXPECT_EQ(Read("layout_config.bin"), QByteArray(4096, '\x33'));
}

// app.ini is read as the layout file is: a FIFO, a device or a huge file is refused at once with
// the reason (nothing hangs, nothing grows), and a file that cannot be read is never replaced.
TEST_F(SettingsFilesTest, SettingsFilesThatCannotBeReadAreRefusedAndKept) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    QString reason;
  } cases[] = {
      {"fifo",
       [](const QString& path) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
       },
       QStringLiteral(": is not a regular file")},
      {"zero",
       [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
       QStringLiteral(": is not a regular file")},
      {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
       QStringLiteral(": is a directory")},
      {"huge",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.write("[config]\ncomboSel=3\n"));
         // Grows the file to 65536 + 1 bytes, the smallest size refused. The section at its start
         // could be parsed, so the refusal comes from the size alone.
         ASSERT_TRUE(file.resize(qint64{kIniFileSizeLimit} + 1));
       },
       QStringLiteral(": has 65537 bytes; a settings file of this program has at most 65536")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own for each case lets the listing at the end show whether the refused write
    // left anything beside app.ini.
    const QString folder = PathOf(c.name);
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("app.ini"));
    c.make(path);
    const QFileInfo before(path);
    const AppSettingsReadResult read = ReadAppSettings(folder);
    EXPECT_EQ(read.error, path + c.reason);
    // A refused read still returns usable settings, the defaults, next to the error.
    EXPECT_EQ(read.settings.comboSel, *LayoutCatalogue::FindLayout(u"UK_Quellmark"));
    const IniWriteResult written = WriteAppSettings(folder, {QStringLiteral("x"), 3});
    EXPECT_FALSE(written);
    EXPECT_EQ(written.error, path + c.reason);
    const QFileInfo after(path);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.size(), before.size());
    // QDir::System is needed because Qt leaves FIFOs and device files out of a listing without it.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{QStringLiteral("app.ini")});
  }
  // The limit itself is still a settings file.
  QByteArray atLimit("[config]\ncomboSel=4\n");
  // The text has 20 bytes, so 65516 line breaks bring the file to exactly 65536.
  atLimit.append(QByteArray(static_cast<qsizetype>(kIniFileSizeLimit) - atLimit.size(), '\n'));
  Write("app.ini", atLimit);
  const AppSettingsReadResult read = ReadAppSettings(dir_.path());
  EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
  EXPECT_EQ(read.settings.comboSel, 4);
}

// A link named app.ini is the user's: the settings are written through it, the link stays, and
// the file it names keeps its permissions, so nothing it holds becomes readable to others.
TEST_F(SettingsFilesTest, ALinkedSettingsFileIsWrittenThroughWithItsPermissions) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("private")));
  const QString target = PathOf("private/secret");
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write("root:$6$hash:19000:0:99999:7:::\n[config]\ncomboSel=1\n"));
  }
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
  // A relative link target is resolved from the folder that holds the link, not from the working
  // directory.
  ASSERT_TRUE(QFile::link(QStringLiteral("private/secret"), PathOf("app.ini")));
  // With umask 022 a file created with the usual 0666 would end up as 0644 and be readable by
  // everyone, so a final 0640 shows that the mode was carried over. The old mask is put back
  // before the next ASSERT could leave the test.
  const mode_t before = ::umask(022);
  const IniWriteResult written = WriteAppSettings(dir_.path(), {QStringLiteral("Mine"), 6});
  ::umask(before);
  ASSERT_TRUE(written) << written.error.toStdString();
  EXPECT_TRUE(QFileInfo(PathOf("app.ini")).isSymLink());
  EXPECT_EQ(Read("private/secret"),
            QByteArray("root:$6$hash:19000:0:99999:7:::\n[config]\ncomboSel=6\nUSBName=Mine\n"));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadAppSettings(dir_.path()).settings.comboSel, 6);
}

// A "folder" that is a file cannot take either file, whoever runs the tests.
TEST_F(SettingsFilesTest, FailedWritesAreReported) {
  // A path below a regular file fails with a not-a-directory error even for root, which permission
  // bits would not stop.
  Write("not-a-folder", "x");
  LayoutConfigImage image{};
  const LayoutConfigWriteResult imageWritten = WriteLayoutConfigFile(
      (PathOf("not-a-folder") + QStringLiteral("/layout_config.bin")).toStdString(), image);
  EXPECT_FALSE(imageWritten);
  EXPECT_NE(imageWritten.error.find("layout_config.bin"), std::string::npos);
  const IniWriteResult iniWritten = WriteAppSettings(PathOf("not-a-folder"), {"x", 3});
  EXPECT_FALSE(iniWritten);
  EXPECT_TRUE(iniWritten.error.contains(QStringLiteral("app.ini")));
  EXPECT_EQ(Read("not-a-folder"), QByteArray("x"));
}

}  // namespace
}  // namespace quellmark
