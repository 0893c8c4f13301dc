/*
 * Works out and posts the exchange difference of a desk kept in a foreign currency.
 * settleExchangeDifference sets the side and home amount in the header, and postSettlement reads
 * both for the counter line, so it must run second. referToPostingDate serves any cash document,
 * settlement or not.
 */
#include "bank/cash/cash_settlement.h"

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/posting/conversions.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"

namespace tavelorn {

bool keepsForeignCash(const EditedDocument& document) {
    return document.header()[sypohb::mena] != document.unit().homeCurrency();
}

void settleExchangeDifference(EditedDocument& document) {
    const Unit& unit = document.unit();
    Record& header = document.header();
    const Date until = header[sypohb::phdat];
    Decimal home, foreign;
    bool any = false;
    Cursor headers = openHeaders(unit);
    for (const Record& row : headers.startingWith(Prefix{unit.module() + unit.number()})) {
        // A stored document is left out by its number; otherwise its earlier difference would
        // count towards the new one.
        if (row[sypohb::phdat] > until || (!document.isNew() && row[sypohb::doklad] == document.number()))
            continue;
        any = true;
        const int sign = row[sypohb::ucstr] ? 1 : -1;
        home += sign * row[sypohb::castka];
        foreign += sign * row[sypohb::devcastka];
    }
    if (!any)
        return;
    // Receipts of 100 for 2500 and an expense of 40 for 980 leave 60 foreign and 1520 home. If the
    // 60 are now worth 1500, the result is an expense of 20; equal sums give an expense of 0.
    const Decimal revalued = PlnCastky(unit, foreign, header[sypohb::mena], header[sypohb::kurzmn]);
    header.set(sypohb::ucstr, revalued > home);
    header.set(sypohb::castka, (revalued - home).abs());
    header.set(sypohb::devcastka, 0);
}

void postSettlement(EditedDocument& document) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    Cursor currencies = unit.open(ucmeny::table, "mena");
    const bool receipt = header[sypohb::ucstr];
    const QString account = currencies.seek(header[sypohb::mena])
                                ? currencies[receipt ? ucmeny::ucetkzi : ucmeny::ucetkzt]
                                : QString();
    if (account.trimmed().isEmpty())
        return;
    // An existing Z line is filled again instead of a second one being added, so a repeated save
    // leaves one line.
    Cursor lines = unit.open(uckohb::table, "doklad");
    const bool stored = lines.seek(document.number(), "Z");
    Record line = stored ? lines.record() : lines.newRecord();
    if (!stored)
        lines.goToEnd();
    fillFromHeader(line, header, 0);
    // These values come after fillFromHeader so that they prevail; the side is the opposite of the
    // header's because this is the counter line.
    line.set({{uckohb::pricina, "Z"},
              {uckohb::ucetno, account},
              {uckohb::ucstr, !receipt},
              {uckohb::castka, header[sypohb::castka]},
              {uckohb::datum, header[sypohb::phdat]}});
    storeLine(unit, lines, line);
}

void referToPostingDate(const EditedDocument& document) {
    const Unit& unit = document.unit();
    const Date posted = document.header()[sypohb::phdat];
    Cursor lines = unit.open(uckohb::table, "doklad");
    GuardedTransaction transaction(unit.firm());
    for (const Record& line : lines.startingWith(document.number())) {
        // A line that already bears the date is not written again.
        if (line[uckohb::odkazd] == posted)
            continue;
        Record row = line;
        MainEdit(lines, row.set(uckohb::odkazd, posted), WriteContext(unit));
    }
    transaction.commit();
}

} // namespace tavelorn
