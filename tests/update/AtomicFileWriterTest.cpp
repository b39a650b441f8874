/*
 * Checks that a file written through a temporary one either replaces its target whole or leaves
 * the folder as it was. Each test has a folder of its own and compares the names in it at the end,
 * where a leftover temporary file would show as an extra name.
 */
#include "update/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace quellmark::testing {
namespace {

TEST(AtomicFileWriter, ReplacesWholeAndLeavesNoTemporaryFile) {
  TempFolder folder;
  // Longer than the new 4096 bytes, so writing over it in place would leave an old tail.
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
  // Destroyed before the folder is looked at, because dropping the writer is what removes an
  // uncommitted file.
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

}  // namespace
}  // namespace quellmark::testing
