/*
 * Turns marked text into the bar and space widths of a Code 128 symbol. valuesOf reads the marks
 * and gives symbol values, and code128Widths adds the start, check and stop characters and looks
 * up the pattern of each value. Text that can't be encoded ends in refuse, so no partial symbol is
 * returned.
 */
#include "platform/report/code128.h"

#include "platform/values/error.h"

#include <array>

namespace tavelorn::report {
namespace {

// The bars and spaces of each symbol character, by its value; 106 is the stop, with its closing bar.
constexpr std::array<const char*, 107> patterns{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
// 99 and 100 are switches only in the other set: in set C, 99 is the digit pair 99.
constexpr int startB = 104, startC = 105, toB = 100, toC = 99, stop = 106;

[[noreturn]] void refuse(const QString& marked) {
    throw Error(QString("Text „%1“ nelze zapsat čárovým kódem Code 128.").arg(marked));
}

/// The values of the symbol characters that the marked text gives, without start, check and stop.
std::vector<int> valuesOf(const QString& marked, bool& startsInC) {
    if (marked.isEmpty() || (marked[0] != u'B' && marked[0] != u'C'))
        refuse(marked);
    startsInC = marked[0] == u'C';
    bool inC = startsInC;
    std::vector<int> values;
    for (qsizetype at = 1; at < marked.size(); ++at) {
        // An "&" before any other letter is plain data in set B and refused in set C.
        if (marked[at] == u'&' && at + 1 < marked.size() &&
            (marked[at + 1] == u'F' || marked[at + 1] == u'D')) {
            const bool toSetC = marked[at + 1] == u'D';
            // A mark for the set already in use adds no symbol character.
            if (toSetC != inC)
                values.push_back(toSetC ? toC : toB);
            inC = toSetC;
            ++at;
        } else if (inC) {
            // isDigit also accepts digits of other scripts, hence the comparison with '9'. An odd
            // number of digits is refused, as in "C123".
            if (at + 1 >= marked.size() || !marked[at].isDigit() || !marked[at + 1].isDigit() ||
                marked[at].unicode() > '9' || marked[at + 1].unicode() > '9')
                refuse(marked);
            values.push_back((marked[at].unicode() - '0') * 10 + marked[at + 1].unicode() - '0');
            ++at;
        } else {
            const char16_t c = marked[at].unicode();
            if (c < 32 || c > 127)
                refuse(marked);
            // Set B values start at the space, so "A", code 65, gives 33.
            values.push_back(c - 32);
        }
    }
    return values;
}

} // namespace

std::vector<int> code128Widths(const QString& marked) {
    bool startsInC = false;
    std::vector<int> values = valuesOf(marked, startsInC);
    // With the start at index 0, each data value's index is its weight in the check sum.
    values.insert(values.begin(), startsInC ? startC : startB);
    int check = values.front();
    for (std::size_t at = 1; at < values.size(); ++at)
        check += int(at) * values[at];
    // For "BA" the sum is 104 + 1 * 33 = 137, and the check value is 34. The stop is added
    // afterwards and isn't covered.
    values.push_back(check % 103);
    values.push_back(stop);
    std::vector<int> widths;
    // Each pattern but the stop has six widths, so every character begins with a bar.
    for (const int value : values)
        for (const char* width = patterns[std::size_t(value)]; *width; ++width)
            widths.push_back(*width - '0');
    return widths;
}

} // namespace tavelorn::report
