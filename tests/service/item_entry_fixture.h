#pragma once

#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szstav.h"
#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A service firm whose diagnosis asks for the items of an intervention as soon as it is entered.
class ItemEntryFixture : public testing::Test {
protected:
    ItemEntryFixture() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        books.addItem("CERPADLO", {{skcisl::serno, true}});
        service_desk::addRepairWork(books);
        // The diagnosis is done once it is entered, and asks for the items then.
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        states.seek(QString("DIAGNOSTIKA"));
        states.update({{state_definition::vykonej, "STZADEJPOL"}, {state_definition::prubezne, false}});
    }

    DocumentNumber job(const QString& model = "KAVOVAR") {
        return books.write("SZ", {},
                           {.fields = {{sypohb::kodsest, model},
                                       {sypohb::popsest, "Kávovar X200"},
                                       {sypohb::vcislo, "KV-001"},
                                       {sypohb::zodpoved, "NOVAK"}}});
    }

    /// Moves the register's first document on to the diagnosis through the state-change window.
    void diagnose() {
        user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
        user.pick("nstav", "DIAGNOSTIKA").click("Změna stavu");
    }

    QString history(const DocumentNumber& document) {
        QStringList rows;
        for (const Record& row : firm.unit("SZ").open(systhb::table, "DOKLAD").startingWith(document))
            rows << QString(row[systhb::stav]).trimmed();
        return rows.join(' ');
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

} // namespace tavelorn
