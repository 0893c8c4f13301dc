// The marked text that report layouts hand to the Code 128 bar-code font: pairs of digits in code set C,
// everything else in code set B, and a switch marker wherever the set changes.

#include "actions_test_set.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

struct Code128Text : ActionsTest {};

TEST_F(Code128Text, PairsAreTakenFromTheLeftAndALoneLastCharacterGoesToCodeSetB) {
    // Worked pair by pair from the left; "B"/"C" starts, "&F" switches to B, "&D" to C. No check character
    // and no stop pattern follow: the font adds them.
    const std::pair<QString, QString> cases[]{
        {"9", "B9"},                       // no pair; the odd last digit starts the symbol in B
        {"99", "C99"},                     // one pair in C
        {"12345", "C1234&F5"},             // 12 34 in C, 5 alone in B
        {"12A", "C12&FA"},                 // 12 in C, A alone in B
        {"A12B", "BA12B"},                 // "A1" and "2B" are both pairs with a letter: all in B
        {"1A23", "B1A&D23"},               // "1A" in B, "23" back to C
        {"A1B2", "BA1B2"},                 // no pair of two digits at all
        {"AB12CD", "BAB&D12&FCD"},         // B, a single pair of digits in C, B again
        {"1234AB5678", "C1234&FAB&D5678"}, // C, B, C
        {"12 34", "C12&F 34"},             // " 3" is a pair with a space; 4 alone stays in B
        {"  007  ", "C00&F7"},             // spaces around dropped; 7 alone in B
        {"Č1", "BČ1"},                     // a letter outside ASCII is a non-digit like any other
        {"ABCD", "BABCD"},                 // all in B, no marker after the start
        {"0000000000", "C0000000000"},     // leading zeros are data
    };
    for (const auto& [text, marked] : cases)
        EXPECT_EQ(registry().call("Kod128", {text}).text(), marked) << text.toStdString();
}

} // namespace
} // namespace tavelorn
