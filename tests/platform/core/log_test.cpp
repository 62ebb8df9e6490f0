// Lines logged before the log file opens (the settings are read before the data folder is known)
// wait for it: the file gets each of them whole, with its level's prefix and in order, and then
// the lines that come after. A test process of its own, as ctest runs each test, opens no log
// file before this one.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

TEST(Log, LinesBeforeTheFileOpensReachItWholeAndInOrder) {
    scratch_folder dir;
    const std::string long_line = "Replay: playing " + std::string(500, 'x');
    Log::info("Autoplay: the flight ended after 12 hoops");
    Log::warning(long_line);
    Log::debug("quiet on standard error, kept in the file");
    Log::error("cannot read the course");
    ASSERT_TRUE(Log::open_file(dir.file("log.txt")));
    Log::info("after the file opened");
    Log::close_file();
    Log::reset_error_count();

    std::ifstream in(dir.file("log.txt"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "Autoplay: the flight ended after 12 hoops\n"
              "warning: " +
                  long_line +
                  "\n"
                  "debug: quiet on standard error, kept in the file\n"
                  "error: cannot read the course\n"
                  "after the file opened\n");
}

}  // namespace
}  // namespace wingle::testing
