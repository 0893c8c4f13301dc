#pragma once

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "partners/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/journal_lines.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// The cash desk PO01 of a new firm, with work W that bears 21 % VAT. The books must balance at the end,
/// and the consistency tests be silent.
struct CashDesk : testing::Test {
    CashDesk() {
        books.on(Date(2026, 3, 2));
        books.addWork("W");
    }
    ~CashDesk() override {
        EXPECT_EQ(books.balance(""), 0_d);
        EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty());
    }

    /// The register of the cash desk, from which a new document is started by one of its buttons.
    User& openRegister() {
        return user.start([] { GENMODUL("PO"); });
    }
    User& newDocument(const QString& button) { return openRegister().click(button); }
    /// The last cash document of PO01.
    DocumentNumber lastDocument() {
        Cursor headers = firm.unit("PO").open(sypohb::table, "doklad");
        return headers.seekLast(Prefix{"PO01"}) ? headers[sypohb::doklad] : DocumentNumber();
    }
    /// A counter line, as the accountant posts it in the posting window.
    void postByHand(const DocumentNumber& document, const QString& account, bool debit, Decimal amount) {
        addJournalLine(firm.unit("PO"), document, Date(2026, 3, 2), "Z", account, debit, amount);
    }
    Record cashUnit() {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("PO", "01");
        return units.record();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners,
                   registerAccounting, registerTrade, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
};

} // namespace tavelorn
