#include <gtest/gtest.h>

#include <sstream>

#include "cli/CliCommon.h"

namespace quellmark::cli {
namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun RunDevice(const std::string& name, std::vector<std::string> args = {},
                 bool virtualKeyboard = true) {
  std::ostringstream out;
  std::ostringstream err;
  CliContext context{out, err, virtualKeyboard};
  const int status = RunDeviceCommand(name, args, context);
  return {status, out.str(), err.str()};
}

TEST(DeviceCli, DemoRunsTheWholeConversationOneLineEach) {
  const CliRun run = RunDevice("demo");
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out,
            "found: virtual:quellmark\n"
            "identify: ok\nidentify: ok\n"
            "count: 421\nreset: ok\ncount: 0\nclose: ok\n");
}

TEST(DeviceCli, CountResetListAndClose) {
  EXPECT_EQ(RunDevice("count").out, "421\n");
  EXPECT_EQ(RunDevice("reset").out, "0\n");
  EXPECT_EQ(RunDevice("identify").out, "identified\n");
  EXPECT_EQ(RunDevice("close").out, "closed\n");
  EXPECT_EQ(RunDevice("list").out, "virtual:quellmark\tvendor bcc4\tproduct 1050\trelease 0100\n");
}

TEST(DeviceCli, UsageErrorsAndHelp) {
  const CliRun extra = RunDevice("count", {"now"});
  EXPECT_EQ(extra.status, kExitUsage);
  EXPECT_NE(extra.err.find("takes no arguments"), std::string::npos);
  const CliRun help = RunDevice("reset", {"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_NE(help.out.find("Usage: quellmarkctl"), std::string::npos);
}

}  // namespace
}  // namespace quellmark::cli
