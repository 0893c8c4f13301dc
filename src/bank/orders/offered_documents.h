#pragma once

#include "bank/orders/paid_document.h"
#include "platform/forms/lists/items.h"
#include "platform/formula/formula.h"

namespace tavelorn {

// The open documents of a paid module and unit that a payment order may pay, as its number field offers
// them, and the optional list settings file BPPOLE.SET that shapes that list per paid module.

/// One applying line of the list settings file: module|count|widths|shown columns|select list[|condition].
struct ListSettings {
    int count = 0;
    QString widths;
    QStringList shown;
    QString select;
    /// The condition on documents of a module that is not of invoices; empty changes nothing.
    QString condition;
};

/// The first line of the file's `lines` that applies to `module`: its first field begins with the code, and
/// it has at least four separators.
std::optional<ListSettings> listSettingsFor(const QStringList& lines, const QString& module);

/// The settings file of the installation, beside tavelorn.ini; none without it, or when it cannot be read.
QStringList listSettingsLines();

/// What the number field offers for a paid module and unit and the order's partner code.
struct OfferedDocuments {
    std::vector<ListColumn> widths;
    QStringList shown;
    /// The query's field list over the paid unit's headers; it yields CISLO.
    QString select;
    /// Which headers may be paid. The unit and the partner code are bound as values.
    Formula condition;
    /// The order of the rows, as after ORDER BY.
    QString order;
    /// The paid module and unit, which begin the numbers of the documents offered.
    QString unit;
    /// The header table of the paid unit's set.
    Cursor headers;

    /// The rows as the drop-down shows them.
    Items items() const;
    /// The first offered header of the unit with this visible number.
    std::optional<Record> withNumber(Decimal visible) const;
};

/// Built anew each time the number field is entered: the module's select list and condition, the side and
/// priority of what it offers, or in the first layout the settings file's line for the module.
OfferedDocuments offeredDocuments(const Unit& orders, const PaidState& choice, const QString& partner,
                                  OrderLayout layout);

} // namespace tavelorn
