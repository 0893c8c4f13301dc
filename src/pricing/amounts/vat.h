#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// What is left out here is rounded as the rows of the VAT code say.
struct VatRounding {
    std::optional<Decimal> places;
    QString mode;
};

struct Vat {
    Decimal amount;
    /// False when the code is unknown or its shares exceed the whole. The user has then been told.
    bool ok = true;
};

/// The VAT on top of a net amount. The empty code has none.
Vat ZNDPH(const Unit& unit, Decimal net, const QString& code, const VatRounding& rounding = {});
/// The VAT contained in a gross amount.
Vat ZJDPH(const Unit& unit, Decimal gross, const QString& code, const VatRounding& rounding = {});
/// For layouts: either of the two, and 0 when it fails.
Decimal VRATDPH(const Unit& unit, Decimal amount, const QString& code, bool gross = false);

/// A net amount with its VAT.
struct TaxedAmount {
    Decimal net;
    Decimal vat;
};

/// What falls to one row of a VAT code.
struct VatPart {
    QString code;
    QString account;
    QString description;
    Decimal rate;
    TaxedAmount home;
    TaxedAmount document;
};

struct VatSplit {
    /// Never empty: an unknown code has one part without amounts.
    std::vector<VatPart> parts;
    bool ok = true;
};

/// Splits an item, given in both currencies, over the rows of its VAT code. A split into one part keeps the
/// item's own VAT.
VatSplit ZSDPH(const Unit& unit, TaxedAmount home, TaxedAmount document, const QString& code,
               bool showMessages = false);

/// The VAT code of an item: the document's, the card's, the module's setting, or the first there is.
/// A free item has no card: pass the empty record.
QString URCIDPH(const Unit& unit, const QString& documentCode, bool receipt, const Record& card);

/// What an item's SALDO holds under a VAT code: a document number stays, anything else gives way to the
/// code's pair of reverse-charge codes.
QString OVEREUDPH(const Unit& unit, const QString& code, const QString& saldo);

bool isVatCode(const Unit& unit, const QString& code);

} // namespace tavelorn
