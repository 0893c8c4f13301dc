#pragma once

#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/module.h"
#include "handles/skcisl.h"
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

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Bookkeeper books{firm.database()};
    User user;
};

} // namespace tavelorn
