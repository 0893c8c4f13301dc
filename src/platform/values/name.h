#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace tavelorn {

/// Stands for a name in look-ups. Names ignore the case of ASCII letters, and so does this.
enum class NameId : std::uint64_t {};

namespace detail {
constexpr std::uint64_t nameSeed = 0xcbf2'9ce4'8422'2325;
constexpr std::uint64_t mixName(std::uint64_t hash, char16_t c) {
    return (hash ^ (c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c)) * 0x100'0000'01b3;
}
} // namespace detail

constexpr NameId nameId(std::string_view asciiName) {
    std::uint64_t hash = detail::nameSeed;
    for (char c : asciiName)
        hash = detail::mixName(hash, c);
    return NameId{hash};
}

NameId nameId(QStringView name);

/// A name that this process has not handed out before and that other processes are most unlikely to: an
/// underscore followed by capital letters and digits.
QString uniqueName(int length = 10);

} // namespace tavelorn
