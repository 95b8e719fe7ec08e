// The author's guide's op tables hold every op of the second game, and no other.
#include <gtest/gtest.h>

#include "rules/game_definition.h"
#include "tests/support/author_guide.h"

TEST(AuthorGuide, EveryOpOfTheSecondGameIsDescribed) {
    test_support::ExpectGuideDescribesOps(kOpTables, "### Ops of the second game only");
}
