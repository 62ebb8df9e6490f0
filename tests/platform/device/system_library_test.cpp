// Libraries opened on first use, from the system's library folders only.
#include "platform/device/system_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wingle::testing {
namespace {

TEST(SystemLibrary, OpensASystemLibraryAndFindsItsFunctions) {
    auto library = make_system_library_loader();
    std::string why;
    ASSERT_TRUE(library->open("libc.so.6", why)) << why;
    // Takes the pointer's type from the standard declaration, so the call below matches the
    // function's real signature.
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(find_function(*library, "strlen", length, why)) << why;
    EXPECT_EQ(length("wings"), 5u);
    void (*none)() = nullptr;
    EXPECT_FALSE(find_function(*library, "wingle_no_such_function", none, why));
    // The reason from a failed lookup replaces whatever the string held.
    EXPECT_EQ(why, "it has no function wingle_no_such_function");
}

TEST(SystemLibrary, AMissingLibraryIsNamedWithTheFoldersLookedIn) {
    auto library = make_system_library_loader();
    std::string why;
    EXPECT_FALSE(library->open("libwingle-not-installed.so.1", why));
    EXPECT_EQ(why.rfind("libwingle-not-installed.so.1 is not installed (looked in ", 0), 0u) << why;
    EXPECT_NE(why.find("/usr/lib"), std::string::npos) << why;
    // The test program itself has strlen, so a lookup that fell back on the running process would
    // find it. The failure shows that only a library opened through this loader is searched.
    void (*none)() = nullptr;
    EXPECT_FALSE(find_function(*library, "strlen", none, why)) << "nothing is open";
}

}  // namespace
}  // namespace wingle::testing
