#pragma once

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tavelorn {

/// A matching document of RP on the account, of 2 March 2026, written as its window writes it, on the credit
/// side that the unit gives.
inline DocumentNumber writeMatchingDocument(const Bookkeeper& books, const QString& account) {
    const Unit unit = books.unit("RP");
    return openHeaders(unit).insert({{sypohb::mena, "Kč"},
                                     {sypohb::ucetno, account},
                                     {sypohb::vystdat, Date(2026, 3, 2)},
                                     {sypohb::ucstr, false}},
                                    WriteContext(unit))[sypohb::doklad];
}

/// The amounts of a list of the assignment window in its order: "100,00" for a debit, "-60,00" for a credit.
inline QStringList signedAmounts(User& user, const QString& list) {
    QStringList shown;
    for (const QString& debitAmount : user.column(list, "Má dáti"))
        shown << debitAmount.trimmed();
    const QStringList credits = user.column(list, "Dal");
    for (int row = 0; row < shown.size(); ++row)
        if (shown[row] == "0,00")
            shown[row] = "-" + credits[row].trimmed();
    return shown;
}

/// The accountant at the menu on 2 March 2026, who pairs open items by hand in matching documents.
struct ManualPairingFixture : testing::Test {
    ManualPairingFixture() {
        books.on(Date(2026, 3, 2));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    DocumentNumber matchingDocument(const QString& account = "315") {
        return writeMatchingDocument(books, account);
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
};

} // namespace tavelorn
