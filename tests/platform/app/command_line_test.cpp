// The platform's command line with options that a game adds, and the identity it shows.
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include "platform/app/identity.h"

namespace wingle::testing {
namespace {

// Parses command lines with a Command_Line built on an Options object, to which the fixture adds
// two game options, --level and --wind. The constructor registers the identity that usage() and
// version() print, and parse() turns plain strings into the argv form the parser takes. Results
// land in options, level, wind and error, where the tests read them. The identity outlives the
// fixture, so the destructor puts an empty one back.
class CommandLineTest : public ::testing::Test {
  protected:
    CommandLineTest() : line(options) {
        App_Identity id;
        id.command = "kite";
        id.version = "2.5";
        register_identity(id);
        // The handler gets the value's text and a string for the reason; returning false makes the
        // parse fail with that reason. The final "--scene" lists the option right after that one
        // in the usage text.
        line.add({"--level", "N", "start at level N",
                  [this](std::string_view v, std::string& why) {
                      if (!parse_number(v, level)) {
                          why = "--level needs a number";
                          return false;
                      }
                      return true;
                  }},
                 "--scene");
        // The empty value name makes this a flag, so in "--wind --at 1.5" the next argument is
        // read as an option. With no place given, it is listed just before --help.
        line.add({"--wind", "", "blow", [this](std::string_view, std::string&) {
                      wind = true;
                      return true;
                  }});
    }
    ~CommandLineTest() override { register_identity({}); }

    parse_result parse(std::vector<std::string> args) {
        args.insert(args.begin(), "kite");
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not change after this loop.
        for (std::string& a : args) argv.push_back(a.data());
        return line.parse(static_cast<int>(argv.size()), argv.data(), error);
    }

    // Declared before line, which is constructed from it: members are initialised in the order
    // they are declared.
    Options options;
    Command_Line line;
    int level = 0;
    bool wind = false;
    std::string error;
};

TEST_F(CommandLineTest, FillsThePlatformsOptionsAndHandsTheGameItsOwn) {
    ASSERT_EQ(parse({"--headless", "--level", "4", "--seed", "9", "--wind", "--at", "1.5",
                     "--data-dir", "d"}),
              parse_result::run)
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.screenshot_at, 1.5);
    EXPECT_EQ(options.data_dir, "d");
    EXPECT_EQ(level, 4);
    EXPECT_TRUE(wind);
}

TEST_F(CommandLineTest, RefusesWithOneClearReason) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--level", "x"}, "--level needs a number"},
        {{"--level"}, "--level needs a value"},
        {{"--quit-after", "-2"}, "--quit-after needs a number of seconds, not '-2'"},
        {{"--seed", "1.5"}, "--seed needs a whole number, not '1.5'"},
        {{"--storm"}, "unknown option '--storm'"},
    };
    for (const auto& [args, says] : cases) {
        // The string is shared by all the cases, so a message left from the last one must not pass
        // for this one's.
        error.clear();
        EXPECT_EQ(parse(args), parse_result::error) << says;
        EXPECT_EQ(error, says);
    }
    EXPECT_EQ(parse({"--wind", "-h"}), parse_result::help);
    // The unknown --storm after --version goes unreported: the version request already decides the
    // result.
    EXPECT_EQ(parse({"--version", "--storm"}), parse_result::version);
    EXPECT_EQ(Command_Line::version(), "kite 2.5\n");
}

TEST_F(CommandLineTest, UsageNamesTheRegisteredCommandAndPlacesEachOptionWhereAsked) {
    const std::string text = line.usage();
    EXPECT_EQ(text.rfind("usage: kite [options]\n", 0), 0u) << text;
    // The adjacent literals join into one string, so this checks the order of the neighbouring
    // lines as well as their text.
    EXPECT_NE(text.find("  --scene NAME             start in that scene\n"
                        "  --level N                start at level N\n"
                        "  --headless "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  --wind                   blow\n"
                        "  --help                   this text\n"
                        "  --version                print the version and exit\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace wingle::testing
