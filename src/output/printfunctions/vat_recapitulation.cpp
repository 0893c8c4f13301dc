/*
 * Sums the VAT of a document's items by code into a table for the print layouts. DPHREKAP passes
 * over the items that roundsOutsideVat picks out, has ZSDPH split each other item into parts, and
 * merges parts of the same code before filling the table.
 */
#include "output/printfunctions/vat_recapitulation.h"

#include "handles/skuchb.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/line_defaults.h"

namespace tavelorn {
namespace {

constexpr int shownRows = 6, columns = 9;

} // namespace

bool roundsOutsideVat(const Unit& unit, const Record& item) {
    // The text line is what a unit writes also when the work item that it names for rounding is missing.
    const bool textLine = item[skuchb::typ] == u"NE" && item[skuchb::kod] == u"ZAOKROUHLENI";
    // Both VAT amounts must be zero: a rounding line that bears VAT in either currency stays in
    // the recapitulation.
    return (textLine || isRoundingLine(unit, item)) && item[skuchb::cenadph].isZero() &&
           item[skuchb::dcenadph].isZero();
}

Array DPHREKAP(const Unit& unit, const DocumentNumber& document) {
    std::vector<VatPart> rows;
    if (!document.isEmpty()) {
        Cursor items = unit.open(skuchb::table, "cislouc");
        for (const Record& item : items.startingWith(document)) {
            if (roundsOutsideVat(unit, item))
                continue;
            // The item's price includes its VAT, so the base is the difference: a price of 121
            // with VAT of 21 gives a base of 100.
            const TaxedAmount home{item[skuchb::cena] - item[skuchb::cenadph], item[skuchb::cenadph]};
            const TaxedAmount foreign{item[skuchb::dcena] - item[skuchb::dcenadph], item[skuchb::dcenadph]};
            for (const VatPart& part : ZSDPH(unit, home, foreign, item[skuchb::dphkod]).parts) {
                if (part.code.trimmed().isEmpty())
                    continue;
                // A linear search over a vector keeps the codes in order of first appearance. The
                // rate and description stay those of the first part; only the amounts are added,
                // so 100 + 21 and 200 + 42 become 300 + 63.
                const auto same =
                    std::ranges::find_if(rows, [&](const VatPart& row) { return row.code == part.code; });
                if (same == rows.end()) {
                    rows.push_back(part);
                    continue;
                }
                same->home.net += part.home.net;
                same->home.vat += part.home.vat;
                same->document.net += part.document.net;
                same->document.vat += part.document.vat;
            }
        }
    }
    // More codes than the layouts have room for are kept rather than lost.
    Array table(std::max(shownRows, int(rows.size())), columns);
    // Table rows count from 1 and the vector from 0. Two codes leave four filler rows; eight codes
    // make eight rows and no filler. An empty document number reads no items and gives filler rows
    // only.
    for (int row = 1; row <= table.rows(); ++row) {
        const bool filled = row <= int(rows.size());
        const VatPart part = filled ? rows[std::size_t(row - 1)] : VatPart{};
        table.at(row, 1) = filled ? Value(part.code) : Value("");
        table.at(row, 2) = filled ? Value(part.rate) : Value("");
        table.at(row, 3) = filled ? Value(part.description) : Value("");
        const Decimal amounts[]{part.home.net,     part.home.vat,     part.home.net + part.home.vat,
                                part.document.net, part.document.vat, part.document.net + part.document.vat};
        for (int column = 4; column <= columns; ++column)
            table.at(row, column) = Value(amounts[column - 4]);
    }
    return table;
}

} // namespace tavelorn
