// Golden cases for grouping: the SQLite text carries parentheses only where
// its operators would bind otherwise, and every value stays as SQL Server
// computes it.
#include "GoldenCase.h"

namespace {

const Golden precedenceCases[] = {
    {"RightOperandsKeepTheirGroup", "SELECT 10 - (4 - 1), 64 / (8 / 2), 2 * (3 + 4), (2 + 3) * 4, 2 + 3 * 4", "",
     "7|16|14|20|14"},
    {"LeftChainsStayInOrder", "SELECT 10 - 4 - 1, 64 / 8 / 2, 7 % 4 * 3, 'a' + 'b' + 'c'", "", "5|4|9|abc"},
    {"TextsGroupedOnTheRight", "SELECT 'a' + ('b' + 'c'), '1' + 2 + 3", "", "abc|6"},
    {"BitwiseBindsLikePlus", "SELECT 6 & 3 + 1, 1 + 6 & 3, 4 | 1 * 2", "", "3|3|6"},
    {"NegationOfGroups", "SELECT -(2 + 3), - - 4, -(-(5)), ID * -(ID - 10) FROM MA_X WHERE ID = 2", "", "-5|4|5|16"},
    {"ConditionsMixAndOrNot", "SELECT COUNT(*) FROM MA_X WHERE NOT (ID = 1 OR ID = 2) AND (ID < 5 OR NOMBRE = 'nueve')",
     "", "3"},
    {"OrInsideAnd", "SELECT COUNT(*) FROM MA_X WHERE (ID = 1 OR ID = 2) AND NOMBRE LIKE 'u%'", "", "1"},
    {"NotOfAComparisonChain", "SELECT COUNT(*) FROM MA_X WHERE NOT ID BETWEEN 2 AND 8 AND NOT NOMBRE IS NULL", "", "2"},
    {"ConcatenationCompared", "SELECT COUNT(*) FROM MA_X WHERE NOMBRE + 'x' = 'unox' OR 'x' + NOMBRE LIKE 'xd%'", "",
     "2"},
    {"GroupedTextOrdered", "SELECT TOP 2 NOMBRE FROM MA_X ORDER BY 'z' + NOMBRE DESC", "", "uno;tres"},
};
INSTANTIATE_TEST_SUITE_P(Precedence, GoldenCase, ::testing::ValuesIn(precedenceCases), caseName);

} // namespace
