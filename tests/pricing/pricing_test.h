/*
 * Sets up a small firm in which pricing tests can write rows and ask for prices, with helpers that
 * insert a row, change the last one or prepare an unsaved record. The tests share one unit and one
 * invoice header, which the constructor fills once the item and the partner exist.
 */
#pragma once

#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "pricing/card.h"
#include "pricing/module.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// A firm with the item A1 at 100 in column 1 and 90 in column 2, the partner ALFA of the discount group VO,
/// and an invoice for that partner on 15 March.
struct PricingTest : testing::Test {
    PricingTest() {
        addItem("A1", 100, {{skcisl::komodita, "KOV"}, {skcisl::popis, "Šroub"}, {skcisl::mjedn, "ks"}});
        // Relies on `addItem` having just inserted A1's price row as the last one in the list.
        edit(skcsci::table, {{skcsci::cena2, 90}});
        add(obprtn::table, {{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::komosl, "VO"}});
        header.set({{sypohb::vystdat, on(15, 3)},
                    {sypohb::mena, "Kč"},
                    {sypohb::prno, "01"},
                    {sypohb::prkod, "ALFA"}});
    }

    static Date on(int day, int month, int year = 2026) { return Date(year, month, day); }

    void add(TableStem table, const Changes& values) const { unit.open(table).insert(values); }
    /// The row added last.
    void edit(TableStem table, const Changes& values) const {
        Cursor rows = unit.open(table);
        rows.bottom();
        rows.update(values);
    }
    void addItem(const QString& code, Decimal price, const Changes& more = {}) const {
        Cursor cards = unit.open(skcisl::table);
        // `more` is applied last, so a test can override the code or the tax rate set here.
        cards.insert(cards.newRecord().set(skcisl::kod, code).set(skcisl::dphprod, "T21").set(more));
        add(skcsci::table, {{skcsci::kod, code}, {skcsci::platiod, on(1, 1)}, {skcsci::cena1, price}});
    }
    Card card(const QString& code = "A1") const { return cardOf(unit, "SK", code); }

    Record newLine(TableStem table, const Changes& values = {}) const {
        // The record is filled but not inserted; the table stays as it was.
        Record line = unit.open(table).newRecord();
        line.set({{skpzhb::typ, "SK"}, {skpzhb::lokace, "01"}, {skpzhb::dphkod, "T21"}, {skpzhb::mnoz, 1}});
        return line.set(values);
    }

    /// "1.5 20": easy to compare and to read in a failure.
    static std::string figures(const Record& row, std::initializer_list<Field<Decimal>> fields) {
        QStringList texts;
        for (const Field<Decimal> field : fields)
            texts << row[field].toString();
        return texts.join(u' ').toStdString();
    }

    // The order of these members matters: the unit is made from the firm and the header from the
    // unit.
    TestFirm firm{{registerPricing}};
    ScriptedPrompter user;
    Unit unit = firm.unit("FV");
    Record header = unit.open(sypohb::table).newRecord();
};

} // namespace tavelorn
