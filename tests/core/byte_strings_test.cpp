#include "core/core_test.h"

namespace tavelorn {
namespace {

using ByteStrings = CoreTest;

// By hand: 16909060 is 0x01020304, so its four bytes run 4, 3, 2, 1 from the least significant; any byte
// count but 4 gives two bytes; HEXDEC reads a string of any length, five bytes 1, 0, 0, 0, 1 being 2^32 + 1.
// The identifier alphabet counts ( [ { < from 0, A Á B C on from 4, & and @ as 44 and 45, the digits from 46,
// the small letters from 56 up to ž at 95, and > } ] ) as 96 to 99.
TEST_F(ByteStrings, RunFromTheLeastSignificantByteAndIdentifiersCountThroughTheirAlphabet) {
    const std::pair<const char*, Value> cases[]{
        {"DECHEX(16909060, 4) == CHR(4) + CHR(3) + CHR(2) + CHR(1)", true},
        {"DECHEX(0, 4) == CHR(0) + CHR(0) + CHR(0) + CHR(0)", true},
        {"DECHEX(258, 3) == CHR(2) + CHR(1)", true},
        {"LEN(DECHEX(7, 1))", 2},
        {"HEXDEC(CHR(4) + CHR(3) + CHR(2) + CHR(1))", 16909060},
        {"HEXDEC(CHR(1) + CHR(0) + CHR(0) + CHR(0) + CHR(1))", 4294967297_d},
        {"HEXDEC(CHR(255))", 255},
        {"ASCHEX(CHR(0)) + ASCHEX(CHR(255))", "00ff"},
        {"ASCHEX('Ž')", "8e"},
        {"CASJEDINE('([{<AÁBC')", "0001020304050607"},
        {"CASJEDINE(')]}>ž&@0')", "9998979695444546"},
        {"CASJEDINE('ŽaZ9ýÝ((')", "4356425593410000"},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(evaluate(formula), expected) << formula;
}

} // namespace
} // namespace tavelorn
