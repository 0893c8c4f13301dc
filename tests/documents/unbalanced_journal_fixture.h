/*
 * Sets up an accounting document that does not balance, for tests that need a known amount still
 * to be posted. The constructor fixes the date, inserts the header into the UD unit, and then one
 * posting line under the number that the header was given. Derived fixtures add their own codes
 * after that and open the stored document through the user.
 */
#pragma once

#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// An accounting document of 2 March 2026 whose one line debits 311 with 121, so that it lacks 121 to
/// balance.
struct UnbalancedJournalFixture : testing::Test {
    UnbalancedJournalFixture() {
        books.on(Date(2026, 3, 2));
        const Unit journal = books.unit("UD");
        // The header goes in first, because the number read back from the inserted record is the
        // key that ties the posting line to it.
        document = openHeaders(journal).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}},
                                               WriteContext(journal))[sypohb::doklad];
        journal.open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, "311"},
                     {uckohb::ucstr, true},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::dmena, "Kč"},
                     {uckohb::castka, 121_d},
                     {uckohb::dcastka, 121_d}},
                    WriteContext(journal));
    }

    // The order of these members matters: books is built from the firm's database, so the firm
    // must be constructed before it and outlive it.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber document;
};

} // namespace tavelorn
