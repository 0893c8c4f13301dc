#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>

namespace tavelorn {

enum class Rounding {
    Nearest, ///< halves away from zero
    Up,      ///< away from zero
    Down,    ///< towards zero
    Ceiling,
    Floor,
};

/// An exact decimal number of 34 digits: money, quantities, rates. It is always finite; dividing by zero and
/// overflowing throw Error. There is no conversion from `double`: write `12.5_d`.
class Decimal {
public:
    constexpr Decimal() = default;

    template <std::integral Whole>
    requires(!std::same_as<Whole, bool> && !std::same_as<Whole, char>) Decimal(Whole whole)
        : Decimal(fromScaled(static_cast<std::int64_t>(whole), 0)) {}

    /// `units` of 10^-places: fromScaled(1250, 2) is 12.50.
    static Decimal fromScaled(std::int64_t units, int places);
    /// Reads "-1234.5" or "1e3", with a point and nothing around it. For Czech text see czech.h.
    static std::optional<Decimal> parse(QStringView text);
    static std::optional<Decimal> parse(std::string_view text);

    /// Rounded to `places` decimals; negative places round to tens, hundreds and so on.
    Decimal rounded(int places = 0, Rounding mode = Rounding::Nearest) const;
    Decimal abs() const;
    /// -1, 0 or 1.
    int sign() const;
    bool isZero() const { return sign() == 0; }
    bool isWhole() const;
    /// The digits before the point: 3 for -123.45, and none for 0.5.
    int wholeDigits() const;

    /// The whole part. Throws when it does not fit.
    int toInt() const;
    std::int64_t toInt64() const;
    /// The reverse of fromScaled(). Nothing when the number has more decimals or the units do not fit.
    std::optional<std::int64_t> toScaled(int places) const;
    /// For geometry and progress bars, never for money.
    double toDouble() const;
    /// With a point, without an exponent, trailing zeros or a negative zero: "-12.5".
    QString toString() const;
    /// Rounded to exactly `places` decimals, with a point: "-12.50".
    QString toString(int places) const;

    Decimal operator-() const;
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    /// The remainder has the sign of `b`.
    friend Decimal operator%(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b);
    friend std::weak_ordering operator<=>(Decimal a, Decimal b);

private:
    friend struct DecimalBits;

    // IEEE 754 decimal128 in its binary encoding; this pattern is 0 with the exponent 0.
    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0x3040'0000'0000'0000;
};

Decimal operator""_d(const char* digits);

Decimal power(Decimal base, Decimal exponent);
Decimal squareRoot(Decimal number);

std::ostream& operator<<(std::ostream& out, Decimal number);

} // namespace tavelorn
