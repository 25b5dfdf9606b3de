#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/collation.h"

namespace aerotally {
namespace {

class CollationTest : public ::testing::TestWithParam<const char*> {
protected:
    // Windows takes the user's locale from the system, not from the environment.
#ifndef _WIN32
    void SetUp() override {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_COLLATE");
        ::setenv("LANG", GetParam(), 1);
    }
    void TearDown() override { ::unsetenv("LANG"); }
#endif
};

TEST_P(CollationTest, CaseIsIgnoredAndUmlautsStayBesideTheirLetter) {
    std::vector<std::string> names{"Zulu", "pilot1", "\xC4rger", "Pilot1", "Arger", "beta", "Alpha"};
    SortCaseInsensitive(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Arger", "\xC4rger", "beta", "Pilot1", "pilot1", "Zulu"}));
}

// The one place where the platforms differ: Windows passes over hyphens and
// apostrophes ("word sort"), ICU puts punctuation before the letters.
TEST(CollationPunctuationTest, FollowsThePlatformsOwnRules) {
    std::vector<std::string> names{"Bader", "-UAF-Ace", "[RAF]Sokol", "O'Hara", "Ohm", "*KG55*Rall"};
    SortCaseInsensitive(names);
#ifdef _WIN32
    const std::vector<std::string> expected{"*KG55*Rall", "[RAF]Sokol", "Bader", "O'Hara", "Ohm", "-UAF-Ace"};
#else
    const std::vector<std::string> expected{"-UAF-Ace", "[RAF]Sokol", "*KG55*Rall", "Bader", "O'Hara", "Ohm"};
#endif
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, CollationTest, ::testing::Values("C", "de_DE.UTF-8", "en_US.UTF-8"));

}  // namespace
}  // namespace aerotally
