#pragma once

#include "accounting/module.h"
#include "accounting/travel/travel_order_saving.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// The travel orders of a firm, kept in Kč.
struct TravelOrderFixture : testing::Test {
    /// Saves a travel order of ALFA issued on 2 March with one accommodation of 200 Kč.
    void saveOrderWithAStay() {
        const Unit unit = firm.unit("CP");
        EditedDocument doc(unit);
        doc.newCopies();
        doc.header()
            .set(uccpri::prno, unit.partnerUnit())
            .set(uccpri::prkod, "ALFA")
            .set(uccpri::mena, "Kč")
            .set(uccpri::kurzmn, 1)
            .set(uccpri::vystdat, Date(2026, 3, 2))
            .set(uccpri::phdat, Date(2026, 3, 2));
        Record stay = doc.items().newRecord();
        stay.set(uccppl::cislouc, doc.nextItemKey())
            .set(uccppl::typ, "UB")
            .set(uccppl::mena, "Kč")
            .set(uccppl::kurzmn, 1)
            .set(uccppl::dcena, 200)
            .set(uccppl::cena, 200)
            .set(uccppl::protiucet, "512");
        doc.addItem(stay);
        EXPECT_TRUE(travelOrderSaving().save(doc).complete());
    }

    /// Opens the register's order for editing.
    User& editOrder() {
        return user.start([] { GENMODUL("CP"); }).click("Detail").click("Opravit");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
};

} // namespace tavelorn
