#pragma once

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "partners/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// The payment orders BP01 of a new firm, whose bank account BA01 received 6 050 Kč on 1 March, and a
/// received invoice of 1 210 Kč due in the ordinary order of payment, with its variable symbol. The books
/// must balance at the end, and the consistency tests be silent.
struct PaymentOrderDesk : testing::Test {
    PaymentOrderDesk() {
        books.on(Date(2026, 3, 1));
        books.addWork("W");
        books.pay(books.write("FV", {{"W", 1, 5000}}));
        books.on(Date(2026, 3, 2));
        invoice = received(1000, {{sypohb::vsymbol, QString("2026015")}});
    }
    ~PaymentOrderDesk() override {
        EXPECT_EQ(books.balance(""), 0_d);
        EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty());
    }

    /// A received invoice of this amount without VAT, with the priority that its unit gives it.
    DocumentNumber received(Decimal amount, Changes fields = {}) {
        fields.insert(fields.begin(), {sypohb::priorita, 1});
        return books.write("FP", {{"W", 1, amount}}, {.fields = fields});
    }
    User& newOrder() {
        return user.start([] { openNewDocument("BP", "01"); });
    }
    User& openOrder(const DocumentNumber& order) {
        return user.start([order] { openDocument(order); });
    }
    /// The invoice's visible number, as the user types it.
    QString numberOf(const DocumentNumber& document) {
        return books.header(document)[sypohb::cislodokl].toString(0);
    }
    /// Chooses a document of a module of unit 01 in the window open.
    User& choose(const QString& module, const DocumentNumber& document) {
        return user.pick("omodul", module).press("TAB").type("ocislodokl", numberOf(document)).press("TAB");
    }
    /// The last order of BP01.
    DocumentNumber lastOrder() {
        Cursor headers = firm.unit("BP").open(sypohb::table, "doklad");
        return headers.seekLast(Prefix{"BP01"}) ? headers[sypohb::doklad] : DocumentNumber();
    }
    /// The lines of a document that a save cancelled.
    int cancelledLines(const DocumentNumber& document) {
        Cursor lines = firm.unit("BP").open(uckohb::table);
        int cancelled = 0;
        for (bool more = lines.top(); more; more = lines.next())
            cancelled += lines[uckohb::zruseno] && lines[uckohb::doklad].text() == document.text().toLower();
        return cancelled;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners,
                   registerAccounting, registerTrade, registerBank}};
    Bookkeeper books{firm.database()};
    DocumentNumber invoice;
    User user;
};

} // namespace tavelorn
