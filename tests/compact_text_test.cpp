/*
 * Checks that CompactText gives back the text it was made from and that every object owns its text
 * through copies, moves and assignments. Both tests go through the same list of texts, whose
 * lengths lie on either side of the limit for keeping a text in place, so the short and the long
 * form each pass through every operation.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "log/compact_text.h"

namespace aerotally {
namespace {

// Texts around the length up to which they are kept in place, and far past it.
const std::vector<std::string> kTexts{"",
                                      "x",
                                      "25.09.2003",
                                      "20:01:07",
                                      std::string(11, 'a'),
                                      std::string(12, 'b'),
                                      std::string("with\0nul inside", 15),
                                      std::string(300, 'c')};

TEST(CompactText, KeepsEveryTextExactly) {
    // One of the texts has a nul in its middle. Its 15 characters come back only if the length is
    // stored and not found by searching for the nul.
    for (const std::string& text : kTexts) {
        const CompactText held(text);
        EXPECT_EQ(held.view(), text);
        EXPECT_EQ(held.str(), text);
        EXPECT_EQ(held.empty(), text.empty());
        EXPECT_TRUE(held == text);
        EXPECT_FALSE(held == text + "?");
    }
}

TEST(CompactText, CopiesAndMovesOwnTheirText) {
    for (const std::string& text : kTexts) {
        CompactText original(text);
        CompactText copy(original);
        // Starts out with a long text, so the assignment has to replace one that is already held.
        CompactText assigned("old text that lies on the heap");
        assigned = original;
        original = "changed";  // the copies keep their own text
        EXPECT_EQ(copy, text);
        EXPECT_EQ(assigned, text);

        CompactText moved(std::move(copy));
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
        CompactText moveAssigned(std::string(40, 'z'));
        moveAssigned = std::move(moved);
        EXPECT_EQ(moveAssigned, text);

        // The reference names the object itself, so both assignments have the same source and
        // target. Here the text must survive, although a move otherwise leaves its source empty.
        auto& self = moveAssigned;
        moveAssigned = self;
        moveAssigned = std::move(self);
        EXPECT_EQ(moveAssigned, text);
    }
}

}  // namespace
}  // namespace aerotally
