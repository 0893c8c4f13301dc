#pragma once

#include <QString>

#include <optional>

namespace tavelorn {

/// What the business register's answer or a copied register extract gives of a firm. A field that it does
/// not name stays unset, so that the card keeps what it holds.
struct FirmDetails {
    std::optional<QString> name, street, town, postcode, country, companyNumber, vatNumber;
};

/// The firm of an answer of the register's look-up by company number: within the element D:ZAU, or, for
/// the answer of the second look-up (`whole`), anywhere in it. Nothing when the first holds no D:ZAU or the
/// second is empty. A missing element gives an empty field, a missing street a single blank and the number.
std::optional<FirmDetails> readRegisterAnswer(const QString& answer, bool whole);

/// The labels of a copied extract ("obchodní firma:", "sídlo:" and the rest), each value up to its line's
/// end; a later label overwrites an earlier one's field. Nothing when it holds none of them.
std::optional<FirmDetails> readFirmText(const QString& text);

} // namespace tavelorn
