#pragma once

#include <cstdint>

namespace tavelorn {

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0;

    /// Tables and formulas hold a colour as red + 256 × green + 65536 × blue.
    static constexpr Color fromNumber(std::int64_t number) {
        return {std::uint8_t(number), std::uint8_t(number >> 8), std::uint8_t(number >> 16)};
    }
    constexpr int number() const { return red | green << 8 | blue << 16; }

    bool operator==(const Color&) const = default;
};

} // namespace tavelorn
