/*
 * Rounds, tests, combines and formats numbers, working in Decimal except for the bit functions and
 * RGB, which work on int. The table at the end ties names to the functions.
 */
#include "platform/formula/functions/built_in.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

constexpr int mostPlaces = 30;

Value fixedText(Arguments a) {
    // Without further arguments the text is 10 wide and has no decimal places.
    const int width = a.has(1) ? a.wholeWithin(1, 1, 255) : 10;
    return czech::fixedNumber(a.number(0), width, a.has(2) ? a.wholeWithin(2, 0, mostPlaces) : 0);
}

Value round(Arguments a) {
    // Negative places round left of the point: ROUND(1234, -2) is 1200.
    return a.number(0).rounded(a.has(1) ? a.wholeWithin(1, -mostPlaces, mostPlaces) : 0);
}

Value colour(Arguments a) {
    // The first argument takes the lowest byte: RGB(1, 2, 3) is 1 + 512 + 196608 = 197121.
    return a.wholeWithin(0, 0, 255) + 0x100 * a.wholeWithin(1, 0, 255) + 0x10000 * a.wholeWithin(2, 0, 255);
}

// BITTEST counts bits from 0 and shifts before it masks: BITTEST(5, 2) is 5 >> 2 & 1 = 1, so true.
constexpr BuiltIn functions[] = {
    {"STR", 1, 3, fixedText},
    {"VAL", 1, 1, [](Arguments a) -> Value { return czech::leadingNumber(a.text(0)); }},
    {"ROUND", 1, 2, round},
    {"INT", 1, 1, [](Arguments a) -> Value { return a.number(0).rounded(0, Rounding::Down); }},
    {"CEILING", 1, 1, [](Arguments a) -> Value { return a.number(0).rounded(0, Rounding::Ceiling); }},
    {"FLOOR", 1, 1, [](Arguments a) -> Value { return a.number(0).rounded(0, Rounding::Floor); }},
    {"ABS", 1, 1, [](Arguments a) -> Value { return a.number(0).abs(); }},
    {"SIGN", 1, 1, [](Arguments a) -> Value { return a.number(0).sign(); }},
    {"MOD", 2, 2, [](Arguments a) -> Value { return a.number(0) % a.number(1); }},
    {"SQRT", 1, 1, [](Arguments a) -> Value { return squareRoot(a.number(0)); }},
    {"BITAND", 2, 2, [](Arguments a) -> Value { return a.whole(0) & a.whole(1); }},
    {"BITOR", 2, 2, [](Arguments a) -> Value { return a.whole(0) | a.whole(1); }},
    {"BITTEST", 2, 2, [](Arguments a) -> Value { return (a.whole(0) >> a.wholeWithin(1, 0, 31) & 1) != 0; }},
    {"RGB", 3, 3, colour},
};

} // namespace

std::span<const BuiltIn> numberFunctions() {
    return functions;
}

} // namespace tavelorn
