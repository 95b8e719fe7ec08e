// The author's guide's op tables hold every op of the second game, and no other.
#include <gtest/gtest.h>

#include "script/op_table.h"
#include "tests/support/author_guide.h"

TEST(AuthorGuide, EveryOpOfTheSecondGameIsDescribed) {
    test_support::ExpectGuideDescribesOps(kOpTables, "### Ops of the second game only");
}
