#pragma once

#include "cards/module.h"
#include "codelists/module.h"
#include "core/context/session.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/price_list_fields.h"
#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/syukol.h"
#include "handles/sypohb.h"
#include "handles/vkcsci.h"
#include "handles/vypreb.h"
#include "platform/values/czech.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A card plant with two unfinished production orders of 1,000 cards KARTA, S/N K2026-001 and K2026-002, one
/// finished order K2026-003, and the overhead work items 3-11 at 200 an hour and 3-01 at 100. Besides the
/// administrator, NOVAK works in the firm.
struct CardPlantFirm {
    CardPlantFirm() {
        firm.addExtension("KARTY");
        books.on(Date(2026, 3, 2));
        books.addItem("KARTA");
        books.addItem("PLAST");
        books.addLocation("VY");
        for (const auto& [code, price] : {std::pair{"3-11", 200}, {"3-01", 100}}) {
            books.addWork(code);
            books.unit("SK").open(vkcsci::table).insert({{price_list_fields::kod, code},
                                                         {price_list_fields::platiod, Date(2026, 1, 1)},
                                                         {price_list_fields::cena1, price}});
        }
        books.write("FP", {{"PLAST", 200, 10}});
        order = newOrder("K2026-001");
        second = newOrder("K2026-002");
        newOrder("K2026-003", true);
        openTable(sylusk::table).insert({{sylusk::jmeno, "NOVAK"}, {sylusk::fino, session().gfino}});
    }

    DocumentNumber newOrder(const QString& serial, bool finished = false) {
        const DocumentNumber made = books.produce({"KARTA", 1000, 0}, {{"PLAST", 50, 10}});
        Cursor headers = openHeaders(books.unitOf(made));
        headers.seek(made);
        headers.update({{sypohb::vcislo, serial}, {sypohb::ukonceno, finished}});
        return made;
    }

    /// The order's records as "code quantity person user date shift", in the order they were written.
    QStringList records(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : books.unitOf(of).open(vypreb::table).all()) {
            if (row[vypreb::doklad] != of)
                continue;
            rows << QStringList{row[vypreb::stav], row[vypreb::mnoz].toString(0), row[vypreb::zadaval],
                                row[vypreb::zodpoved], czech::date(row[vypreb::datzada]), row[vypreb::smena]}
                        .join(' ')
                        .trimmed();
        }
        return rows;
    }

    /// The order's live items as "code quantity price total", the receipts marked.
    QStringList items(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : books.lines(of)) {
            rows << QString("%1 %2 %3 %4%5")
                        .arg(QString(row[skpzhb::kod]).trimmed(), row[skpzhb::mnoz].toString(3),
                             row[skpzhb::djcena].toString(2), row[skpzhb::cena].toString(2),
                             row[skpzhb::skstr] ? " příjem" : "");
        }
        return rows;
    }

    /// The tasks raised in the unit of the first order, as "recipient text".
    QStringList tasks() const {
        QStringList rows;
        for (const Record& task : books.unitOf(order).open(syukol::table).all())
            rows << QString(task[syukol::zodpoved]).trimmed() + " " + task[syukol::popis].trimmed();
        return rows;
    }
    /// Those of one order.
    QStringList tasks(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& task : books.unitOf(of).open(syukol::table).all())
            if (task[syukol::doklad] == of)
                rows << QString(task[syukol::zodpoved]).trimmed() + " " + task[syukol::popis].trimmed();
        return rows;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerWorkflow, registerCards}};
    Bookkeeper books{firm.database()};
    DocumentNumber order, second;
};

class CardPlant : public CardPlantFirm, public testing::Test {};

} // namespace tavelorn
