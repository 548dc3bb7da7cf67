/*
 * Checks the table of seven-digit arrangement codes, the digit test that decides which candidates
 * enter it, the codes' text form, the serial cursor that browses the table, and the seeded random
 * source. The table and the cursor are shared globals: ArrangementTableTest builds the table once
 * for its suite, and BrowsingCursorTest resets CurrentSerial to 0 before each test, since stepping
 * and random jumps move it. The table's last serial is 5039, and the cursor tests expect
 * arithmetic on serials to wrap around that range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>

#include "catalogue/arrangement_code.h"
#include "catalogue/arrangement_table.h"
#include "catalogue/browsing_cursor.h"
#include "catalogue/random_source.h"

using namespace catalogue;

namespace {

class ArrangementTableTest : public ::testing::Test {
protected:
    // Built once for the whole suite. Every test in it reads the shared ArrangementTable.
    static void SetUpTestSuite() { BuildArrangementTable(); }
};

TEST_F(ArrangementTableTest, HoldsEveryPermutationInRankOrder) {
    // The digits start as the smallest permutation. next_permutation then walks them in increasing
    // order, which must match the table's serial order, with serial 0 printing as "0123456".
    std::array<char, 7> digits = {'0', '1', '2', '3', '4', '5', '6'};
    for (std::size_t serial = 0; serial < ArrangementTable.size(); ++serial) {
        ASSERT_EQ(ArrangementCodeText(ArrangementTable[serial]),
                  std::string(digits.begin(), digits.end()))
            << "serial " << serial;
        if (serial > 0) {
            ASSERT_GT(ArrangementTable[serial], ArrangementTable[serial - 1]);
        }
        // Blocks of 720 by the first face.
        ASSERT_EQ(digits[0] - '0', static_cast<int>(serial / 720));
        std::next_permutation(digits.begin(), digits.end());
    }
}

TEST_F(ArrangementTableTest, ListedEntries) {
    // Pairs of serial and code, for example serial 720 being the first code that starts with 1:
    // 1023456.
    const std::pair<int, std::int32_t> entries[] = {
        {0, 123456},     {1, 123465},     {2, 123546},     {5, 123654},     {6, 124356},
        {23, 126543},    {24, 132456},    {119, 165432},   {120, 213456},   {719, 654321},
        {720, 1023456},  {1000, 1325604}, {1440, 2013456}, {2160, 3012456}, {2519, 3265410},
        {2520, 3401256}, {2880, 4012356}, {3600, 5012346}, {4319, 5643210}, {4320, 6012345},
        {5038, 6543201}, {5039, 6543210}};
    for (const auto& [serial, code] : entries) {
        EXPECT_EQ(ArrangementTable[static_cast<std::size_t>(serial)], code) << "serial " << serial;
    }
}

TEST_F(ArrangementTableTest, KeepsExactlyTheCandidatesNoDigitRejects) {
    // Every seven-digit candidate made of 0 to 6, in increasing order, counted out in base 7
    // here rather than by nested loops: each one that no digit rejects must be the next entry
    // of the table, and the table must hold nothing else.
    std::size_t next = 0;
    std::int32_t last = -1;
    // 823543 is 7^7, the count of seven-digit strings over 0 to 6.
    for (std::int32_t index = 0; index < 823543; ++index) {
        std::int32_t candidate = 0;
        // This writes the base-7 digits of index as decimal digits. For example, index 8 (1·7 + 1)
        // becomes candidate 11, and the last index, 823542, becomes 6666666.
        for (std::int32_t rest = index, place = 1; rest > 0; rest /= 7, place *= 10) {
            candidate += rest % 7 * place;
        }
        ASSERT_GT(candidate, last);
        last = candidate;
        if (RejectingDigit(candidate).has_value()) {
            continue;
        }
        ASSERT_LT(next, ArrangementTable.size()) << "candidate " << candidate;
        ASSERT_EQ(ArrangementTable[next], candidate) << "serial " << next;
        ++next;
    }
    EXPECT_EQ(last, 6666666);
    EXPECT_EQ(next, ArrangementTable.size());
}

// Both globals are overwritten with -1, so the test proves a second build rewrites them. The build
// leaves CandidateCode at the last candidate it tried.
TEST(ArrangementTableBuild, LeavesTheLastCandidateAndGivesTheSameTableAgain) {
    BuildArrangementTable();
    const ArrangementCodes first = ArrangementTable;
    CandidateCode = -1;
    ArrangementTable.fill(-1);
    BuildArrangementTable();
    EXPECT_EQ(CandidateCode, 6666666);
    EXPECT_EQ(ArrangementTable, first);
    EXPECT_EQ(ArrangementTable.front(), 123456);
    EXPECT_EQ(ArrangementTable.back(), 6543210);
}

// A trace: for 1025566, both 5 and 6 repeat, and 5 is named because it is counted first. The
// minimum int prints as -2147483648, where 4 appears three times.
TEST(RejectingDigit, NamesTheFirstRepeatedDigit) {
    // Only the digits 0 to 6 are counted, in that order, over the whole text form: the padding
    // zeros count, a longer form (negative or eight digits) is read whole, 7 to 9 never reject.
    const std::pair<std::int32_t, std::optional<int>> cases[] = {{0, 0},
                                                                 {12345, 0},
                                                                 {1123456, 1},
                                                                 {6666666, 6},
                                                                 {5566, 0},
                                                                 {1025566, 5},
                                                                 {6543366, 3},
                                                                 {123456, std::nullopt},
                                                                 {6543210, std::nullopt},
                                                                 {7777777, std::nullopt},
                                                                 {1234567, std::nullopt},
                                                                 {9988776, std::nullopt},
                                                                 {-5, 0},
                                                                 {-1234560, std::nullopt},
                                                                 {-1123456, 1},
                                                                 {12345678, std::nullopt},
                                                                 {77777770, std::nullopt},
                                                                 {10234566, 6},
                                                                 {-2147483647 - 1, 4}};
    for (const auto& [candidate, digit] : cases) {
        EXPECT_EQ(RejectingDigit(candidate), digit) << "candidate " << candidate;
    }
}

// Shorter forms are padded on the left to seven characters and longer ones are printed whole. For
// -5 the zeros go before the sign: "00000-5".
TEST(ArrangementCodeText, RightAlignsInSevenWithZeros) {
    const std::pair<std::int32_t, const char*> cases[] = {{123456, "0123456"},
                                                          {6543210, "6543210"},
                                                          {0, "0000000"},
                                                          {5, "0000005"},
                                                          {12345678, "12345678"},
                                                          {-5, "00000-5"},
                                                          {-2147483647 - 1, "-2147483648"}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(ArrangementCodeText(code), text) << "code " << code;
    }
}

// This inherits the suite's single table build and also resets the cursor before every test.
class BrowsingCursorTest : public ArrangementTableTest {
protected:
    void SetUp() override { CurrentSerial = 0; }
};

TEST_F(BrowsingCursorTest, StepWrapsAroundBothEnds) {
    struct Case {
        std::int32_t from, delta, to;
    };
    // Stepping wraps modulo 5040. For example, 4040 + 1000 = 5040 becomes 0, 999 − 1000 = −1
    // becomes 5039, and 300 − 1000 = −700 becomes 4340.
    const Case cases[] = {{5039, +1, 0},      {0, -1, 5039},      {5035, +10, 5},
                          {5, -10, 5035},     {5000, +100, 60},   {50, -100, 4990},
                          {4040, +1000, 0},   {999, -1000, 5039}, {4500, +1000, 460},
                          {300, -1000, 4340}, {2000, +1, 2001},   {2000, -1000, 1000}};
    for (const auto& [from, delta, to] : cases) {
        CurrentSerial = from;
        EXPECT_EQ(StepSerial(delta), to) << from << " by " << delta;
        EXPECT_EQ(CurrentSerial, to);
    }
}

TEST_F(BrowsingCursorTest, StepsOfTenVisitEveryMultipleAndReturn) {
    // 504 steps of 10 make 5040, so the last step returns the cursor to 0.
    for (int step = 1; step <= 504; ++step) {
        ASSERT_EQ(StepSerial(+10), step * 10 % 5040);
    }
    EXPECT_EQ(CurrentSerial, 0);
}

TEST_F(BrowsingCursorTest, StepsOfAThousand) {
    for (int step = 1; step <= 5; ++step) {
        EXPECT_EQ(StepSerial(+1000), step * 1000);
    }
    // The sixth step goes 5000 + 1000 = 6000, which wraps to 6000 − 5040 = 960.
    EXPECT_EQ(StepSerial(+1000), 960);
}

TEST_F(BrowsingCursorTest, AutoStepByOrderIndex) {
    struct Case {
        std::int32_t from, order, to;
    };
    // Order 0 steps forward and 1 steps back, with wrapping at both ends. Orders -1 and 3 leave
    // the cursor where it is.
    const Case cases[] = {{5039, 0, 0}, {0, 1, 5039}, {17, -1, 17},
                          {17, 3, 17},  {17, 0, 18},  {17, 1, 16}};
    for (const auto& [from, order, to] : cases) {
        CurrentSerial = from;
        EXPECT_EQ(AutoStepSerial(order), to) << "order " << order << " from " << from;
    }
    CurrentSerial = 17;
    // Order 2 is only checked for staying within the range.
    const std::int32_t drawn = AutoStepSerial(2);
    EXPECT_TRUE(drawn >= 0 && drawn <= LastSerial);
}

TEST_F(BrowsingCursorTest, CurrentArrangementCodeAtBothEnds) {
    CurrentSerial = 0;
    EXPECT_EQ(CurrentArrangementCode(), 123456);
    CurrentSerial = LastSerial;
    EXPECT_EQ(CurrentArrangementCode(), 6543210);
}

TEST_F(BrowsingCursorTest, RandomJumpCoversTheWholeRangeAndNothingElse) {
    // A fixed seed keeps the run repeatable. The 200000 draws must reach all 5040 serials, and
    // each draw must also move the cursor to the serial it returns.
    Randomize(20261215);
    std::set<std::int32_t> seen;
    for (int draw = 0; draw < 200000; ++draw) {
        const std::int32_t serial = RandomSerial();
        ASSERT_GE(serial, 0);
        ASSERT_LE(serial, LastSerial);
        ASSERT_EQ(serial, CurrentSerial);
        seen.insert(serial);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(LastSerial + 1));
}

TEST(RandomSource, SameSeedSameSequence) {
    Randomize(7);
    const std::int32_t first = Random(5040);
    const std::int32_t second = Random(5040);
    Randomize(7);
    EXPECT_EQ(Random(5040), first);
    EXPECT_EQ(Random(5040), second);
    // A bound of 0 still returns 0.
    EXPECT_EQ(Random(0), 0);
}

}  // namespace
