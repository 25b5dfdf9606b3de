#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/collation.h"

namespace aerotally {
namespace {

class CollationTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_COLLATE");
        ::setenv("LANG", GetParam(), 1);
    }
    void TearDown() override { ::unsetenv("LANG"); }
};

TEST_P(CollationTest, CaseIsIgnoredAndUmlautsStayBesideTheirLetter) {
    std::vector<std::string> names{"Zulu", "pilot1", "\xC4rger", "Pilot1", "Arger", "beta", "Alpha"};
    SortCaseInsensitive(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Arger", "\xC4rger", "beta", "Pilot1", "pilot1", "Zulu"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, CollationTest, ::testing::Values("C", "de_DE.UTF-8", "en_US.UTF-8"));

}  // namespace
}  // namespace aerotally
