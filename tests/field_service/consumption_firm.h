#pragma once

// A service firm whose diagnosis, once entered, asks for the material consumed: a repair work, the
// technician's days stated up to Sunday the 8th, and a coffee machine's repair of centre SZ1.

#include "core/context/session.h"
#include "documents/framework/edited_document.h"
#include "documents/framework/long_texts.h"
#include "field_service/module.h"
#include "handles/card_fields.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/syvyka.h"
#include "handles/szstav.h"
#include "service/service_desk.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {

class ConsumptionFirm : public testing::Test {
protected:
    ConsumptionFirm() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 10));
        books.addItem("KAVOVAR");
        service_desk::addRepairWork(books);
        firm.set("KKELMDOKL", "KKELMVYKAZ", {"SZ"});
        // The diagnosis is done once it is entered, and asks for the material then.
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        states.seek(QString("DIAGNOSTIKA"));
        states.update({{state_definition::vykonej, "STKELMVYR"}, {state_definition::prubezne, false}});
        // The technician stated his days up to Sunday the 8th; Monday is missing.
        openTable(syvyka::table)
            .insert({{syvyka::datum, Date(2026, 3, 8)}, {syvyka::stredisko, "SZ1"}, {syvyka::typ, "2"}});
    }

    /// The overhead work that the consumption window offers as its line.
    void addOverhead() { books.addWork("REZIE", {{card_fields::zemep, "KELMSZREZIE"}}); }

    DocumentNumber job(const QString& device = "KAVOVAR") {
        return books.write("SZ", {},
                           {.fields = {{sypohb::kodsest, device},
                                       {sypohb::popsest, "Kávovar X200"},
                                       {sypohb::vcislo, "KV-001"},
                                       {sypohb::zodpoved, "NOVAK"},
                                       {sypohb::stredisko, "SZ1"}}});
    }

    void diagnose() {
        user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
        user.pick("nstav", "DIAGNOSTIKA").click("Změna stavu");
    }

    QString lastState(const DocumentNumber& document) {
        QStringList rows;
        for (const Record& row : firm.unit("SZ").open(systhb::table, "DOKLAD").startingWith(document))
            rows << QString(row[systhb::stav]).trimmed();
        return rows.isEmpty() ? QString() : rows.last();
    }

    /// The texts of the work done (desc6 to desc10), as the service document reads them.
    QString workTexts(const DocumentNumber& document) {
        EditedDocument read(firm.unit("SZ"));
        read.setNumber(document);
        nactidesc(read, " ", 6, 4);
        return QStringList(read.desc.mid(5, 5)).join('|');
    }

    TestFirm firm{service_desk::modules({registerStock, registerFieldService})};
    Bookkeeper books{firm.database()};
    User user;
};
} // namespace tavelorn
