#pragma once

#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "reports/module.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// Issued invoices of the item A1 (purchase price 30) with their stock lines and stock movements written as
/// the saves leave them, without the rules that would make them.
class StockLinesFixture : public testing::Test {
protected:
    StockLinesFixture() {
        firm.unit("SK").open(skcisl::table).insert({{skcisl::kod, "A1"}, {skcisl::acena, 30}});
    }

    /// An issued invoice of FV01 of the serial number, of the partner, with an own purchase price.
    DocumentNumber document(int serial, const QString& partner = {}, int ownPurchase = 0) {
        const DocumentNumber number("FV", "01", serial);
        firm.unit("FV")
            .open(sypohb::table)
            .insert({{sypohb::doklad, number},
                     {sypohb::skstr, false},
                     {sypohb::prkod, partner},
                     {sypohb::nevyrov, ownPurchase}});
        return number;
    }

    /// A stock line of two pieces of the net amount, with its VAT of 21 %.
    void stockLine(const DocumentNumber& document, int line, const QString& kod, const QString& type,
                   bool receipt, int net) {
        firm.unit("SK")
            .open(skuchb::table)
            .insert({{skuchb::cislouc, document.text() + QString::number(line).rightJustified(8, u'0')},
                     {skuchb::typ, type},
                     {skuchb::kod, kod},
                     {skuchb::skstr, receipt},
                     {skuchb::mnoz, 2},
                     {skuchb::cena, net * 121 / 100},
                     {skuchb::cenadph, net * 21 / 100}});
    }

    /// A stock movement of the document's first line, of the posted stock value.
    void movement(const DocumentNumber& document, bool receipt, int value) {
        firm.unit("SK")
            .open(skrohb::table)
            .insert({{skrohb::cisloro, QString::number(++movements_)},
                     {skrohb::cislouc, document.text() + "00000001"},
                     {skrohb::skstr, receipt},
                     {skrohb::uccena, value}});
    }

    int movements_ = 0;
    const TestFirm firm{{registerReports}};
};

} // namespace tavelorn
