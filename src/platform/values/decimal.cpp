/*
 * Packs decimal numbers into 128 bits and computes with them. DecimalBits is the one gate to the
 * stored words: split() and join() convert to and from sign, coefficient and exponent, while of()
 * and result() convert to and from the library's type. Arithmetic, roots and fractional powers go
 * through the library, and a result that is not finite throws. Parsing, printing, rounding and
 * scaling work on the parts with 128-bit integers. Both ways of building a number turn every zero
 * into the same pattern, on which the sign tests and printing rely.
 */
#include "platform/values/decimal.h"

#include "platform/values/error.h"

#include <bid_conf.h>
#include <bid_functions.h>

#include <array>
#include <limits>
#include <ostream>

namespace tavelorn {
namespace {

using Coefficient = unsigned __int128;

constexpr int precision = 34;
constexpr int exponentBias = 6176;
constexpr int largestExponent = 6111;
// The high word holds the sign in bit 63, the biased exponent in the 14 bits below it and the top
// 49 bits of the coefficient.
constexpr int exponentShift = 49;
constexpr std::uint64_t signBit = 1ULL << 63;
constexpr std::uint64_t notFiniteBits = 0x7800'0000'0000'0000;
constexpr std::uint64_t coefficientBits = (1ULL << exponentShift) - 1;
constexpr _IDEC_round halvesAway = BID_ROUNDING_TIES_AWAY;

/// Any number of this many digits fits 63 bits.
constexpr int wordDigits = 18;

constexpr auto powersOfTen = [] {
    // The table runs to 10^35, one power beyond what 34 digits need, so that unitOf() has a value
    // above every coefficient.
    std::array<Coefficient, precision + 2> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

/// coefficient × 10^exponent. The library does the arithmetic; reading, printing, rounding and comparing work
/// on these parts, because every stored field goes through them.
struct Parts {
    bool negative = false;
    Coefficient coefficient = 0;
    int exponent = 0;
};

[[noreturn]] void overflow() {
    throw Error("Číslo je příliš velké.");
}

} // namespace

struct DecimalBits {
    static Parts split(Decimal number) {
        return {(number.high_ & signBit) != 0,
                Coefficient{number.high_ & coefficientBits} << 64 | number.low_,
                static_cast<int>((number.high_ & ~signBit) >> exponentShift) - exponentBias};
    }

    /// Every zero comes out as the plain one, so there is no negative zero.
    static Decimal join(const Parts& parts) {
        Decimal number;
        // An exponent below the range gives zero, while one above it throws. Zero is tested first,
        // so a zero coefficient with a huge exponent does not throw. The coefficient must already
        // be below 10^34.
        if (parts.coefficient == 0 || parts.exponent < -exponentBias)
            return number;
        if (parts.exponent > largestExponent)
            overflow();
        number.low_ = static_cast<std::uint64_t>(parts.coefficient);
        number.high_ = (parts.negative ? signBit : 0) |
                       static_cast<std::uint64_t>(parts.exponent + exponentBias) << exponentShift |
                       static_cast<std::uint64_t>(parts.coefficient >> 64);
        return number;
    }

    // The library keeps the low word first.
    static BID_UINT128 of(Decimal number) { return {{number.low_, number.high_}}; }

    static bool isFinite(BID_UINT128 bits) { return (bits.w[1] & notFiniteBits) != notFiniteBits; }

    static Decimal result(BID_UINT128 bits) {
        if (!isFinite(bits))
            overflow();
        Decimal number;
        // A library zero may carry a sign or another exponent. Keeping the default value instead
        // of copying its words drops both.
        if (bits.w[0] != 0 || (bits.w[1] & coefficientBits) != 0) {
            number.low_ = bits.w[0];
            number.high_ = bits.w[1];
        }
        return number;
    }
};

namespace {

using Bits = DecimalBits;

template <class Operation>
Decimal calculate(Operation operation, Decimal a, Decimal b) {
    // The library demands a place for its flags, but they are not read: inexact results are
    // accepted as rounded, and infinity or NaN is caught by result().
    _IDEC_flags flags = 0;
    return Bits::result(operation(Bits::of(a), Bits::of(b), halvesAway, &flags));
}

// Must run before the library divides; otherwise the infinite or undefined result would be
// reported as an overflow.
void requireDivisor(Decimal divisor) {
    if (divisor.isZero())
        throw Error("Dělení nulou.");
}

struct Division {
    Coefficient quotient;
    Coefficient remainder;
};

Division divide(Coefficient dividend, Coefficient divisor) {
    // Most values fit one word, and 64-bit division is much cheaper than the 128-bit one. The
    // divisor must not be zero.
    if ((dividend | divisor) >> 64 != 0)
        return {dividend / divisor, dividend % divisor};
    const auto a = static_cast<std::uint64_t>(dividend);
    const auto b = static_cast<std::uint64_t>(divisor);
    return {a / b, a % b};
}

/// 10^digits, or something above every coefficient.
Coefficient unitOf(std::int64_t digits) {
    // `digits` must not be negative. With the cap of 10^35, even 34 nines leave a quotient of 0
    // and a remainder below half the unit, so dropping more digits than there are still rounds
    // correctly.
    return powersOfTen[std::min<std::int64_t>(digits, precision + 1)];
}

// Asked only when something non-zero is dropped, so Up needs no further test. Away from zero means
// up for a positive number and down for a negative one, hence the opposite answers of Ceiling and
// Floor.
bool roundsAway(Rounding mode, bool negative, bool halfOrMore) {
    switch (mode) {
    case Rounding::Nearest: return halfOrMore;
    case Rounding::Up: return true;
    case Rounding::Down: return false;
    case Rounding::Ceiling: return !negative;
    case Rounding::Floor: return negative;
    }
    return false;
}

// Gives 0 for a zero coefficient; callers that need a digit before the point add it themselves.
int digitCount(Coefficient coefficient) {
    int count = 0;
    while (coefficient >= powersOfTen[count])
        ++count;
    return count;
}

/// With exactly `places` decimals, which must be enough for the number.
QString print(const Parts& parts, int places) {
    const int whole = std::max(digitCount(parts.coefficient) + parts.exponent, 1);
    const int point = parts.negative + whole;
    // The text starts as all zeros, so only the coefficient's digits have to be placed; padding on
    // either side of them is already there.
    QString text(point + (places > 0 ? places + 1 : 0), u'0');
    QChar* out = text.data();
    if (parts.negative)
        out[0] = u'-';
    if (places > 0)
        out[point] = u'.';

    int position = parts.exponent;
    for (Coefficient rest = parts.coefficient; rest != 0; ++position) {
        const auto [quotient, digit] = divide(rest, 10);
        // `position` is the power of ten of the digit. For 12345 with exponent -2 and three
        // places, `point` is 3: digit 5 at position -2 goes to index 5, digit 3 at position 0 to
        // index 2, giving "123.450".
        out[position < 0 ? point - position : point - position - 1] = QChar('0' + static_cast<int>(digit));
        rest = quotient;
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Takes a sign off the text and tells whether it was a minus.
bool takeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

std::optional<int> parseExponent(std::string_view text) {
    const bool negative = takeSign(text);
    // At most four digits are taken, so neither the loop nor the later sum with the digits'
    // exponent can overflow.
    if (text.empty() || text.size() > 4 || !std::ranges::all_of(text, isDigit))
        return std::nullopt;
    int exponent = 0;
    for (char digit : text)
        exponent = exponent * 10 + (digit - '0');
    return negative ? -exponent : exponent;
}

/// Digits with at most one point. Those beyond the precision are rounded off.
std::optional<Parts> parseDigits(std::string_view text) {
    Parts parts;
    bool afterPoint = false;
    char firstDropped = 0;
    for (char c : text) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (!isDigit(c)) {
            return std::nullopt;
        } else if (parts.coefficient < powersOfTen[precision - 1]) {
            // Leading zeros leave the coefficient at 0 and so use up no precision. Each digit
            // after the point lowers the exponent by one.
            parts.coefficient = parts.coefficient * 10 + (c - '0');
            parts.exponent -= afterPoint;
        } else {
            // The first dropped digit alone decides the rounding, since halves go away from zero.
            // Digits dropped before the point still count as powers of ten.
            firstDropped = firstDropped ? firstDropped : c;
            parts.exponent += !afterPoint;
        }
    }
    // Refuses empty text and a lone point.
    if (text.size() == (afterPoint ? 1 : 0))
        return std::nullopt;
    // Rounding up 34 nines would give 35 digits, so 10^34 is stored as 10^33 with the exponent one
    // higher.
    if (firstDropped >= '5' && ++parts.coefficient == powersOfTen[precision])
        return Parts{false, powersOfTen[precision - 1], parts.exponent + 1};
    return parts;
}

Decimal wholePower(Decimal base, std::uint64_t exponent) {
    Decimal result = 1;
    for (; exponent != 0; exponent /= 2) {
        if (exponent % 2 != 0)
            result *= base;
        // The base is not squared after the last bit, as that unneeded square could overflow and
        // throw. For 3^5 the result goes 1, 3, 243 while the base goes 3, 9, 81.
        if (exponent > 1)
            base *= base;
    }
    return result;
}

} // namespace

Decimal Decimal::fromScaled(std::int64_t units, int places) {
    const auto bits = static_cast<std::uint64_t>(units);
    // Negating the unsigned copy also works for the lowest 64-bit value, whose magnitude does not
    // fit the signed type.
    return Bits::join({units < 0, units < 0 ? -bits : bits, -places});
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    const QByteArray ascii = text.toLatin1();
    return parse(std::string_view(ascii.constData(), ascii.size()));
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    const bool negative = takeSign(text);
    const auto mark = std::ranges::find_if(text, [](char c) { return c == 'e' || c == 'E'; });
    const std::optional<Parts> digits = parseDigits({text.begin(), mark});
    const std::optional<int> exponent = mark == text.end() ? 0 : parseExponent({mark + 1, text.end()});
    // Too large an exponent is refused here, so that join() does not throw for text a user typed.
    if (!digits || !exponent || digits->exponent + *exponent > largestExponent)
        return std::nullopt;
    return Bits::join({negative, digits->coefficient, digits->exponent + *exponent});
}

Decimal Decimal::rounded(int places, Rounding mode) const {
    const Parts parts = Bits::split(*this);
    // How many digits of the coefficient go. 123.45 is 12345 with exponent -2, so one place drops
    // 1 digit: 12345 / 10 keeps 1234 with remainder 5, which Nearest turns into 1235, or 123.5.
    const std::int64_t dropped = -std::int64_t{places} - parts.exponent;
    if (dropped <= 0)
        return *this;

    const Coefficient unit = unitOf(dropped);
    auto [kept, rest] = divide(parts.coefficient, unit);
    if (rest != 0 && roundsAway(mode, parts.negative, rest * 2 >= unit))
        ++kept;
    // The limit keeps the negation from overflowing and still leaves an exponent just above the
    // range, so join() throws for a non-zero result and returns zero otherwise.
    return Bits::join({parts.negative, kept, -std::max(places, -largestExponent - 1)});
}

Decimal Decimal::abs() const {
    return sign() < 0 ? -*this : *this;
}

int Decimal::sign() const {
    if (low_ == 0 && (high_ & coefficientBits) == 0)
        return 0;
    return high_ & signBit ? -1 : 1;
}

bool Decimal::isWhole() const {
    return rounded(0, Rounding::Down) == *this;
}

int Decimal::wholeDigits() const {
    const Parts parts = Bits::split(*this);
    return std::max(digitCount(parts.coefficient) + parts.exponent, 0);
}

int Decimal::toInt() const {
    const std::int64_t whole = toInt64();
    if (!std::in_range<int>(whole))
        overflow();
    return static_cast<int>(whole);
}

std::int64_t Decimal::toInt64() const {
    const std::optional<std::int64_t> whole = rounded(0, Rounding::Down).toScaled(0);
    if (!whole)
        overflow();
    return *whole;
}

std::optional<std::int64_t> Decimal::toScaled(int places) const {
    auto [negative, units, exponent] = Bits::split(*this);
    // Zero has exponent 0, so without this a large `places` would be taken for a number that does
    // not fit.
    if (units == 0)
        return 0;

    const std::int64_t shift = std::int64_t{exponent} + places;
    // 12.50 is 1250 with exponent -2: three places multiply by 10 to 12500, one place divides by
    // 10 to 125. 12.55 with one place leaves a remainder and gives nothing.
    if (shift < 0) {
        const Division division = divide(units, unitOf(-shift));
        if (division.remainder != 0)
            return std::nullopt;
        units = division.quotient;
    } else if (shift <= wordDigits && units >> 64 == 0) {
        units *= powersOfTen[shift];
    } else {
        // Nothing that fits is lost here: a coefficient over 64 bits, or one raised by 10^19 or
        // more, exceeds the signed range anyway.
        return std::nullopt;
    }

    // The negative side reaches one unit further, to -2^63.
    if (units > Coefficient{std::numeric_limits<std::int64_t>::max()} + negative)
        return std::nullopt;
    return static_cast<std::int64_t>(negative ? -units : units);
}

double Decimal::toDouble() const {
    _IDEC_flags flags = 0;
    return bid128_to_binary64(Bits::of(*this), BID_ROUNDING_TO_NEAREST, &flags);
}

QString Decimal::toString() const {
    Parts parts = Bits::split(*this);
    // Only zeros after the point are stripped: 1250 with exponent -2 becomes 125 with -1, but 100
    // keeps its zeros because the loop ends at exponent 0.
    for (; parts.exponent < 0; ++parts.exponent) {
        const auto [quotient, lastDigit] = divide(parts.coefficient, 10);
        if (lastDigit != 0)
            break;
        parts.coefficient = quotient;
    }
    return print(parts, std::max(-parts.exponent, 0));
}

QString Decimal::toString(int places) const {
    return print(Bits::split(rounded(places)), std::clamp(places, 0, exponentBias));
}

Decimal Decimal::operator-() const {
    Decimal opposite = *this;
    if (!isZero())
        opposite.high_ ^= signBit;
    return opposite;
}

Decimal operator+(Decimal a, Decimal b) {
    return calculate(bid128_add, a, b);
}

Decimal operator-(Decimal a, Decimal b) {
    return calculate(bid128_sub, a, b);
}

Decimal operator*(Decimal a, Decimal b) {
    return calculate(bid128_mul, a, b);
}

Decimal operator/(Decimal a, Decimal b) {
    requireDivisor(b);
    return calculate(bid128_div, a, b);
}

Decimal operator%(Decimal a, Decimal b) {
    requireDivisor(b);
    _IDEC_flags flags = 0;
    const Decimal remainder = Bits::result(bid128_fmod(Bits::of(a), Bits::of(b), &flags));
    // The library's remainder has the sign of `a`. For -7 % 3 it is -1, and adding 3 gives 2; a
    // zero remainder matches neither sign and stays.
    return remainder.sign() == -b.sign() ? remainder + b : remainder;
}

bool operator==(Decimal a, Decimal b) {
    // Compares by value, not by stored bits, so 2.5 equals 2.50.
    return a <=> b == 0;
}

std::weak_ordering operator<=>(Decimal a, Decimal b) {
    const int sign = a.sign();
    if (sign != b.sign() || sign == 0)
        return sign <=> b.sign();

    Parts x = Bits::split(a);
    Parts y = Bits::split(b);
    const int gap = x.exponent - y.exponent;
    // Brings both to the smaller exponent by scaling the one with the larger: for 2.5 and 2.50, 25
    // becomes 250. Under these limits the product fits 128 bits; other pairs go to the library.
    if ((x.coefficient | y.coefficient) >> 64 == 0 && std::abs(gap) <= wordDigits) {
        (gap > 0 ? x : y).coefficient *= powersOfTen[std::abs(gap)];
        // Coefficients are magnitudes, so the order is reversed for negative numbers.
        return sign > 0 ? x.coefficient <=> y.coefficient : y.coefficient <=> x.coefficient;
    }

    _IDEC_flags flags = 0;
    return bid128_quiet_greater(Bits::of(a), Bits::of(b), &flags) <=>
           bid128_quiet_less(Bits::of(a), Bits::of(b), &flags);
}

Decimal operator""_d(const char* digits) {
    // The compiler passes the literal as it is spelled, digit separators included, so it never
    // goes through a double.
    std::string text = digits;
    std::erase(text, '\'');
    return Decimal::parse(std::string_view(text)).value();
}

// A negative whole exponent takes the reciprocal, so 2 to the -3 is 1 / 8 = 0.125, and a zero base
// then throws as a division by zero.
Decimal power(Decimal base, Decimal exponent) {
    // Multiplying keeps a whole power exact.
    if (const std::optional<std::int64_t> times = exponent.abs().toScaled(0))
        return exponent.sign() < 0 ? 1 / wholePower(base, *times) : wholePower(base, *times);
    if (base.sign() < 0)
        throw Error("Záporné číslo lze umocnit jen na celé číslo.");
    return calculate(bid128_pow, base, exponent);
}

Decimal squareRoot(Decimal number) {
    if (number.sign() < 0)
        throw Error("Záporné číslo nelze odmocnit.");
    _IDEC_flags flags = 0;
    return Bits::result(bid128_sqrt(Bits::of(number), halvesAway, &flags));
}

std::ostream& operator<<(std::ostream& out, Decimal number) {
    return out << number.toString().toStdString();
}

} // namespace tavelorn
