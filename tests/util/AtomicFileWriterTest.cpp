// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/AtomicFileWriter.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace quellmark::testing {
namespace {

// Exercises replacing a file in one step: new content goes into a temporary file beside the target
// and takes the target's name only when committed. WriteFileAtomically does this in one call,
// while Create, Write and Commit are called singly where a test has to stop in between or see an
// early refusal. The tests work on real files in temporary folders and list the names afterwards,
// so a leftover temporary file shows up. Two tests change the umask, which belongs to the whole
// process, and put it back. Cases about foreign owners need root.
TEST(AtomicFileWriter, ReplacesWholeAndLeavesNoTemporaryFile) {
  TempFolder folder;
  folder.Write("out.bin", PatternImage(9000));
  // The old file is longer, 9000 bytes against 4096, so writing over it in place without cutting
  // it would leave 4904 old bytes at the end.
  const std::vector<std::uint8_t> bytes = PatternImage(4096, 1);
  const Status written = WriteFileAtomically(folder / "out.bin", bytes);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(TempFolder::Read(folder / "out.bin"), bytes);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"out.bin"}));
}

TEST(AtomicFileWriter, RefusesAnExistingNameAndCleansUp) {
  TempFolder folder;
  const auto target = folder.Write("temp", {9});
  auto created = AtomicFileWriter::Create(target);
  ASSERT_TRUE(created) << created.error();
  std::unique_ptr<AtomicFileWriter> writer = std::move(*created);
  ASSERT_TRUE(writer->Write(std::vector<std::uint8_t>{1, 2}));
  // The target already exists, so this commit must fail and leave its single byte 9 alone.
  EXPECT_FALSE(writer->Commit(AtomicFileWriter::Existing::kRefuse));
  // Destroying the writer removes the uncommitted temporary file, so this has to come before the
  // folder is listed.
  writer.reset();
  EXPECT_EQ(TempFolder::Read(target), (std::vector<std::uint8_t>{9}));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"temp"}));
}

// Root run with another user's HOME writes into that user's folder, where they may have planted
// links to root's files: neither their link nor their folder is written through.
TEST(AtomicFileWriter, NeverThroughAnotherUsersLinkNorIntoTheirFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t kOther = 4242;  // no account needed: ownership is a number
  TempFolder own;
  const auto secret = own.Write("secret", {'s'});
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  TempFolder theirs;
  std::filesystem::create_symlink(secret, theirs / "app.ini");
  // lchown changes the owner of the link itself; chown would follow it and give away the secret
  // file.
  ASSERT_EQ(::lchown((theirs / "app.ini").c_str(), kOther, kOther), 0);
  // Their link in root's own folder, and root's own link in their folder.
  std::filesystem::create_symlink(secret, own / "planted.ini");
  ASSERT_EQ(::lchown((own / "planted.ini").c_str(), kOther, kOther), 0);
  std::filesystem::create_symlink(secret, theirs / "layout_config.bin");
  ASSERT_EQ(::chown(theirs.path().c_str(), kOther, kOther), 0);
  struct Case {
    std::filesystem::path target;
    std::string reason;
  };
  // planted.ini lies in root's folder, so only the link's owner can be the reason;
  // layout_config.bin is root's link, so only the folder's owner can. app.ini fails on both
  // counts, and the folder is what gets reported. new.bin does not exist, which shows that
  // creating a file there is refused too.
  const Case cases[] = {
      {theirs / "app.ini", "its folder " + theirs.path().string() + " belongs to another user"},
      {own / "planted.ini", "it is a symbolic link of another user"},
      {theirs / "layout_config.bin",
       "its folder " + theirs.path().string() + " belongs to another user"},
      {theirs / "new.bin", "its folder " + theirs.path().string() + " belongs to another user"},
  };
  for (const Case& c : cases) {
    const Status written = WriteFileAtomically(c.target, std::vector<std::uint8_t>{'x'});
    ASSERT_FALSE(written) << c.target;
    EXPECT_EQ(written.error(), "Cannot replace " + c.target.string() + ": " + c.reason);
  }
  EXPECT_EQ(TempFolder::Read(secret), (std::vector<std::uint8_t>{'s'}));
  EXPECT_EQ(theirs.Names(), (std::vector<std::string>{"app.ini", "layout_config.bin"}));
  // Root's own link in root's own folder is still written through.
  std::filesystem::create_symlink(secret, own / "mine.ini");
  ASSERT_TRUE(WriteFileAtomically(own / "mine.ini", std::vector<std::uint8_t>{'m'}));
  EXPECT_EQ(TempFolder::Read(secret), (std::vector<std::uint8_t>{'m'}));
}

// Without a commit the target name must not appear, and the temporary file has to go with the
// writer.
TEST(AtomicFileWriter, DroppedWithoutCommitLeavesNothing) {
  TempFolder folder;
  auto created = AtomicFileWriter::Create(folder / "x");
  ASSERT_TRUE(created);
  std::unique_ptr<AtomicFileWriter> writer = std::move(*created);
  ASSERT_TRUE(writer->Write(std::vector<std::uint8_t>{1}));
  writer.reset();
  EXPECT_TRUE(folder.Names().empty());
}

TEST(AtomicFileWriter, NewFilesTakeTheUmask) {
  const mode_t before = ::umask(022);
  for (const mode_t mask : {mode_t{077}, mode_t{022}, mode_t{002}}) {
    TempFolder folder;
    ::umask(mask);
    const Status written = WriteFileAtomically(folder / "out.bin", PatternImage(10));
    ASSERT_TRUE(written) << written.error();
    struct stat info {};
    ASSERT_EQ(::stat((folder / "out.bin").c_str(), &info), 0);
    // 0666 less the mask: 077 gives 0600, 022 gives 0644 and 002 gives 0664. The & 07777 drops the
    // file type bits from st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
  }
  ::umask(before);
}

TEST(AtomicFileWriter, RemovesOnlyItsOwnLeftoversWhoseMakerIsGone) {
  // A child that has exited and been waited for leaves a number with no process behind it; until
  // waitpid it would linger as a zombie. _exit ends it without running the test program's exit
  // handlers or flushing its copied buffers.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  TempFolder folder;
  folder.Write("out.bin.quellmark-" + std::to_string(child) + "-Ab12Cd", {1});
  // Each stays for its own reason: the target itself, a name without the writer's marker, one
  // whose process, the parent of this test, still runs, and one left for another target.
  const std::vector<std::string> kept{
      "out.bin",
      "out.bin.Ab12Cd",
      "out.bin.quellmark-" + std::to_string(::getppid()) + "-Ab12Cd",
      "other.bin.quellmark-" + std::to_string(child) + "-Ab12Cd",
  };
  for (const std::string& name : kept)
    folder.Write(name, {2});
  const Status written = WriteFileAtomically(folder / "out.bin", PatternImage(10));
  ASSERT_TRUE(written) << written.error();
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
}

// A rewritten file is never open to more users than the one it replaces, and a link is written
// through: the user's own link keeps working and its target keeps its permissions and group.
TEST(AtomicFileWriter, AReplacedFileKeepsItsPermissionsAndALinkIsWrittenThrough) {
  // With 022 a new file would get 0644, so the 0640 and 0600 checked below show that the old
  // permissions were carried over.
  const mode_t before = ::umask(022);
  TempFolder folder;
  std::filesystem::create_directory(folder / "private");
  const auto secret = folder.Write("private/secret", {1, 2, 3});
  ASSERT_EQ(::chmod(secret.c_str(), 0640), 0);
  // Root can hand the file to another group, as a shadow file's is.
  const bool otherGroup = ::geteuid() == 0 && ::chown(secret.c_str(), 0, 42) == 0;
  std::filesystem::create_symlink("private/secret", folder / "linked");
  const auto plain = folder.Write("plain", {4});
  ASSERT_EQ(::chmod(plain.c_str(), 0600), 0);

  const Status linked = WriteFileAtomically(folder / "linked", PatternImage(10));
  ASSERT_TRUE(linked) << linked.error();
  const Status written = WriteFileAtomically(plain, PatternImage(20));
  ASSERT_TRUE(written) << written.error();
  ::umask(before);

  // Renaming onto the link's own name would have put a regular file here and left the secret
  // unchanged.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "linked"));
  EXPECT_EQ(TempFolder::Read(secret), PatternImage(10));
  struct stat info {};
  ASSERT_EQ(::stat(secret.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (otherGroup) {
    EXPECT_EQ(info.st_gid, 42u);
  }
  ASSERT_EQ(::stat(plain.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(TempFolder::Read(plain), PatternImage(20));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"linked", "plain", "private"}));
}

TEST(AtomicFileWriter, RefusesToReplaceWhatIsNotAFileOfTheUsers) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("nowhere", folder / "dangling");
  std::filesystem::create_symlink("fifo", folder / "to-fifo");
  folder.Write("file", {7});
  std::filesystem::create_symlink("file", folder / "link");
  const auto foreign = folder.Write("foreign", {8});
  // Only root can give a file away; others test the rest.
  const bool haveForeign = ::geteuid() == 0 && ::chown(foreign.c_str(), 65534, 65534) == 0;
  struct Case {
    std::string name;
    LinkHandling links;
    std::string reason;
  };
  // to-fifo is judged by what it leads to, so its reason names the resolved path. link leads to an
  // ordinary file, so kRefuse alone makes it fail.
  std::vector<Case> cases = {
      {"folder", LinkHandling::kWriteThrough, "it is a folder"},
      {"fifo", LinkHandling::kWriteThrough, "it is not a regular file"},
      {"dangling", LinkHandling::kWriteThrough,
       "it is a symbolic link that cannot be followed: No such file or directory"},
      {"to-fifo", LinkHandling::kWriteThrough,
       "it is a symbolic link to " + (folder / "fifo").string() + ", and it is not a regular file"},
      {"link", LinkHandling::kRefuse, "it is a symbolic link"},
  };
  if (haveForeign)
    cases.push_back({"foreign", LinkHandling::kWriteThrough, "it belongs to another user"});
  const std::vector<std::string> names = folder.Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The refusal has to come from Create, before any content is written, and must leave no
    // temporary file behind.
    const auto created = AtomicFileWriter::Create(folder / c.name, 0666, c.links);
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error(), "Cannot replace " + (folder / c.name).string() + ": " + c.reason);
  }
  EXPECT_EQ(folder.Names(), names);
  EXPECT_EQ(TempFolder::Read(folder / "file"), (std::vector<std::uint8_t>{7}));
  EXPECT_EQ(TempFolder::Read(foreign), (std::vector<std::uint8_t>{8}));
}

}  // namespace
}  // namespace quellmark::testing
