#pragma once

#include "codelists/module.h"
#include "consistency/consistency.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "ledger/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// The accountant of a firm that sells the work W without VAT, who repairs the payments in a foreign
/// currency from the menu; the books are sound again at the end.
struct PaymentRepostingFixture : testing::Test {
    PaymentRepostingFixture() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphnak, "N0"}, {skcisl::dphprod, "N0"}});
    }
    ~PaymentRepostingFixture() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    void openMenu() {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    /// The accountant starts the run from the menu and is told when it is done.
    void repost() { user.choose("Účetnictví", "Přeúčtování úhrad v cizí měně").sees("Hotovo.").click("OK"); }
    /// The run's log, line by line.
    QStringList log() const {
        return readText(asFolder(firm.database().folder()) + "DOUCUHRA.TXT")
            .split("\r\n", Qt::SkipEmptyParts);
    }

    /// A new accounting document in crowns of the unit, such as the journal UD, of 2 March.
    static DocumentNumber newVoucher(const Unit& unit) {
        return openHeaders(unit).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}},
                                        WriteContext(unit))[sypohb::doklad];
    }
    /// A line of the voucher in crowns, as the accountant posts it by hand: its amount at home and in its own
    /// currency. Its ident.
    static QString post(const Unit& unit, const DocumentNumber& voucher, const QString& account, bool debit,
                        Decimal home, Decimal own) {
        return unit.open(uckohb::table)
            .insert({{uckohb::doklad, voucher},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::dmena, "Kč"},
                     {uckohb::castka, home},
                     {uckohb::dcastka, own}},
                    WriteContext(unit))[uckohb::ident];
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Bookkeeper books{firm.database()};
    User user;
};

} // namespace tavelorn
