/*
 * Gives the posting window's tests a firm with the modules they need, a bookkeeper, a user and one
 * unpaid invoice. The constructor sets the date before it writes `sale`; tests then add lines
 * through the window or `addLine` and compare them through `postings`.
 */
#pragma once

#include "accounting/module.h"
#include "codelists/module.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/journal_lines.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// An accountant at the posting window, with an issued invoice of 1,000 open.
struct PostingWindowFixture : testing::Test {
    PostingWindowFixture() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = books.write("FV", {{"W", 1, 1000}});
        firm.set("DELKONT", true, {"UC"});
    }

    /// An accounting document of 2 March without lines yet.
    DocumentNumber accountingDocument(const Changes& fields = {}) {
        // Carries the same date as the bookkeeper's day and the lines of `addLine`.
        return newAccountingDocument(books.unit("UD"), Date(2026, 3, 2), fields);
    }
    void addLine(const DocumentNumber& document, const QString& cause, const QString& account, bool debit,
                 Decimal amount, const DocumentNumber& openItem = {}) {
        addJournalLine(books.unit("UD"), document, Date(2026, 3, 2), cause, account, debit, amount, openItem);
    }
    // Sorted as text, so the expected lines do not depend on the order of posting: "Z Cr 604"
    // comes before "Z Dr 221".
    QStringList postings(const DocumentNumber& document) {
        QStringList lines = books.postings(document);
        lines.sort();
        return lines;
    }

    // Must stay ahead of `books`, which is built on its database.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber sale;
};

} // namespace tavelorn
