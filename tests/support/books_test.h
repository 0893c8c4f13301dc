#pragma once

#include "consistency/consistency.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// A new firm with a bookkeeper, goods A1 and A2 and a second location. Any message that a test does not
/// expect fails it, and so do books that end unbalanced or that a consistency test objects to.
class BooksTest : public testing::Test {
protected:
    BooksTest() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.addLocation("02");
    }

    void TearDown() override {
        if (!endsBalanced)
            return;
        EXPECT_EQ(books.balance(""), 0_d);
        EXPECT_EQ(books.balance("132") + books.balance("112") + books.balance("123"), books.stockValue());
        EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty());
    }

    /// The postings of a document, in any order. "{}" in one stands for `openItem`.
    void expectPostings(const DocumentNumber& document, QStringList expected,
                        const DocumentNumber& openItem = {}) {
        expected.replaceInStrings("{}", "{" + openItem.text() + "}").sort();
        EXPECT_EQ(books.postings(document).join('\n').toStdString(), expected.join('\n').toStdString());
    }

    TestFirm firm{{registerRules, registerDocuments}};
    ScriptedPrompter user;
    Bookkeeper books{firm.database()};
    bool endsBalanced = true;
};

} // namespace tavelorn
