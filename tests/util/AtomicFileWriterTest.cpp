#include "util/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace quellmark::testing {
namespace {

TEST(AtomicFileWriter, ReplacesWholeAndLeavesNoTemporaryFile) {
  TempFolder folder;
  folder.Write("out.bin", PatternImage(9000));
  const std::vector<std::uint8_t> bytes = PatternImage(4096, 1);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(folder / "out.bin", bytes, &error)) << error;
  EXPECT_EQ(TempFolder::Read(folder / "out.bin"), bytes);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"out.bin"}));
}

TEST(AtomicFileWriter, RefusesAnExistingNameAndCleansUp) {
  TempFolder folder;
  const auto target = folder.Write("temp", {9});
  std::string error;
  auto writer = AtomicFileWriter::Create(target, &error);
  ASSERT_TRUE(writer) << error;
  ASSERT_TRUE(writer->Write(std::vector<std::uint8_t>{1, 2}, &error));
  EXPECT_FALSE(writer->Commit(AtomicFileWriter::Existing::kRefuse, &error));
  writer.reset();
  EXPECT_EQ(TempFolder::Read(target), (std::vector<std::uint8_t>{9}));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"temp"}));
}

TEST(AtomicFileWriter, DroppedWithoutCommitLeavesNothing) {
  TempFolder folder;
  std::string error;
  auto writer = AtomicFileWriter::Create(folder / "x", &error);
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->Write(std::vector<std::uint8_t>{1}, &error));
  writer.reset();
  EXPECT_TRUE(folder.Names().empty());
}

TEST(AtomicFileWriter, NewFilesTakeTheUmask) {
  const mode_t before = ::umask(022);
  for (const mode_t mask : {mode_t{077}, mode_t{022}, mode_t{002}}) {
    TempFolder folder;
    ::umask(mask);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / "out.bin", PatternImage(10), &error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat((folder / "out.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
  }
  ::umask(before);
}

TEST(AtomicFileWriter, RemovesOnlyItsOwnLeftoversWhoseMakerIsGone) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  TempFolder folder;
  folder.Write("out.bin.quellmark-" + std::to_string(child) + "-Ab12Cd", {1});
  const std::vector<std::string> kept{
      "out.bin",
      "out.bin.Ab12Cd",
      "out.bin.quellmark-" + std::to_string(::getppid()) + "-Ab12Cd",
      "other.bin.quellmark-" + std::to_string(child) + "-Ab12Cd",
  };
  for (const std::string& name : kept)
    folder.Write(name, {2});
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(folder / "out.bin", PatternImage(10), &error)) << error;
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
}

}  // namespace
}  // namespace quellmark::testing
