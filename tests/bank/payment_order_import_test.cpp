/*
 * Runs the import of payment orders through the register's window and checks the saved orders,
 * their postings and what the invoices still owe. A test fills rows and calls importFile(); the
 * routine registered under the name in the unit's import field then appends one import row for
 * each entry. The picked file is empty, as the orders come from rows alone. Rows stay until a test
 * assigns them anew, so a repeated importFile() delivers the same orders again.
 */
#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/module.h"
#include "documents/registers/document_import.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::UnorderedElementsAre;

/// The payment orders of BP01 imported from a file by the unit's import routine, here one of the test's
/// own that delivers the rows that it is given, as a bank's program of orders would.
class PaymentOrderImport : public testing::Test {
protected:
    PaymentOrderImport() {
        books->on(Date(2026, 3, 2));
        books->addWork("W", {{skcisl::dphprod, "N0"}, {skcisl::dphnak, "N0"}});
        books->changeUnit("BP", {{syjedn::import, "BPTEST"}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        writeBytes(file, "");
        // The routine captures the fixture and reads rows when it is called, so a test can assign
        // them after construction. The cast to a reference throws if the frame holds another kind
        // of object.
        registry().routine("BPTEST", [this](const QString&, const Value& frame) {
            auto& import = dynamic_cast<DocumentImport&>(*frame.object());
            for (const Changes& fields : rows)
                import.append(import.startRow().set(fields));
            return 0;
        });
    }
    // Checks the consistency of the whole books after each test; the body runs before the members
    // are destroyed, so firm is still there.
    ~PaymentOrderImport() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    /// An order of the file, paid from the unit's account on 2 March.
    static Changes order(Decimal amount, const Changes& fields) {
        Changes row{{sypohb::vypno, Decimal(7)},       {sypohb::vystdat, Date(2026, 3, 2)},
                    {sypohb::phdat, Date(2026, 3, 2)}, {sypohb::devcastka, amount},
                    {sypohb::castka, amount},          {sypohb::kurzmn, Decimal(1)}};
        // Appended, not merged: a field that is already among the defaults would stand in the row
        // twice.
        row.insert(row.end(), fields.begin(), fields.end());
        return row;
    }

    // The tests count on the invoice owing exactly the amount, which is why the constructor gives
    // W its own codes in both dph fields.
    DocumentNumber received(Decimal amount, const QString& symbol) {
        return books->write("FP", {{"W", 1, amount}}, {.fields = {{sypohb::vsymbol, symbol}}});
    }

    // Works from the menu as well as from a register that is already open, so a test can import
    // several times in a row.
    User& importFile() {
        if (user.windows().contains("Bankovní příkazy"))
            return user.click("Import").picksFile(file);
        return user.choose("Finance", "Bankovní příkazy").click("Import").picksFile(file);
    }

    // Reads the unit afresh at each call. Tests rely on the order of the result: later orders come
    // after earlier ones, and back() is the newest.
    std::vector<Record> orders() const {
        std::vector<Record> found;
        for (const Record& header : openHeaders(books->unit("BP")).startingWith(Prefix{"BP01"}))
            found.push_back(header);
        return found;
    }

    // The posting that an order makes on itself, as books->postings() writes it: an order of 300
    // gives "A Cr 261100 300.00" and its own number in braces.
    QString own(const Record& order) const {
        const DocumentNumber number = order[sypohb::doklad];
        return "A Cr 261100 " + order[sypohb::devcastka].toString(2) + " {" + number.text() + "}";
    }

    TemporaryFolder folder;
    const QString file = folder.path() + "/prikazy.txt";
    // Declared before books, whose initializer already needs the database; in the same way file
    // needs folder.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    std::unique_ptr<Bookkeeper> books = std::make_unique<Bookkeeper>(firm.database());
    std::vector<Changes> rows;
    User user;
};

TEST_F(PaymentOrderImport, AFileWhoseOrdersAreAllThereAddsNothing) {
    const Changes identity{
        {sypohb::doklno, "P-1"},      {sypohb::vsymbol, "55"},         {sypohb::ksymbol, "0308"},
        {sypohb::nazev, "DODAVATEL"}, {sypohb::cucet2, Decimal(1234)}, {sypohb::cucet3, Decimal(800)},
        {sypohb::ucel, "518"}};
    // The second line has no amount. It stays in rows for the later runs too, and must not make
    // the file count as one with something new.
    rows = {order(300, identity), order(0, {{sypohb::doklno, "P-2"}})};
    importFile();
    ASSERT_EQ(orders().size(), 1u) << "the line of no amount is never saved";
    // The purpose 518 is an account and no document is named, so the payment line carries no
    // number in braces.
    EXPECT_THAT(books->postings(orders()[0][sypohb::doklad]),
                UnorderedElementsAre(own(orders()[0]), "Z Dr 518 300.00"));
    // Taken after the run that saved the order, so the final comparison of ldat covers just the
    // two runs that add nothing.
    const Record unitBefore = books->unit("BP").row();

    importFile().sees("už byly importovány").click("OK").sees("prohlédnout").click("OK");
    // Number and date come from the defaults of order(): vypno 7 and vystdat 2 March.
    EXPECT_EQ(user.title(), "Bankovní příkaz č. 7 ze dne 02.03.2026");
    EXPECT_EQ(user.column("radky", "Stav"), QStringList{"Importováno"});
    user.closeWindow();
    EXPECT_EQ(orders().size(), 1u);

    // Declined, the rows are not shown either.
    importFile().sees("už byly importovány").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_EQ(orders().size(), 1u);
    EXPECT_EQ(books->unit("BP").row()[syjedn::ldat], unitBefore[syjedn::ldat]);
}

// Worked by hand: the order P-1 of 300 to 518 is in the unit; a second file brings it again, once with a
// specific symbol and once on the other side. Only the first is known, and the two others are saved as
// orders of their own, without a word.
TEST_F(PaymentOrderImport, AnOrderIsKnownOnlyWhenEveryFieldOfItsIdentityAgrees) {
    const Changes identity{{sypohb::doklno, "P-1"}, {sypohb::vsymbol, "55"}, {sypohb::ucel, "518"}};
    rows = {order(300, identity)};
    importFile();
    ASSERT_EQ(orders().size(), 1u);

    Changes specific = identity, otherSide = identity;
    specific.push_back({sypohb::ssymbol, "9"});
    otherSide.push_back({sypohb::ucstr, true});
    rows = {order(300, identity), order(300, specific), order(300, otherSide)};
    importFile();
    const std::vector<Record> saved = orders();
    ASSERT_EQ(saved.size(), 3u);
    // Index 0 is the order of the first run; the two new ones follow in the order of rows, each
    // differing from it in one field.
    EXPECT_EQ(saved[1][sypohb::ssymbol], "9");
    EXPECT_EQ(saved[1][sypohb::ucstr], false);
    EXPECT_EQ(saved[2][sypohb::ssymbol], "");
    EXPECT_EQ(saved[2][sypohb::ucstr], true);
}

TEST_F(PaymentOrderImport, AnOrderPaysTheDocumentItNamesUpToWhatItOwes) {
    firm.set("PREPLACEJ", false, {.module = "BA"});
    struct Case {
        const char* what;
        Decimal invoice, order;
        Decimal paid, rest;
    };
    // Paid is the smaller of the two amounts and rest is the invoice less paid: 1000 - 800 leaves
    // 200, while an order of 1000 on an invoice of 800 pays 800 and leaves 0.
    const Case cases[] = {
        {"less than is owed", 1000, 800, 800, 200},
        {"more than is owed", 800, 1000, 800, 0},
    };
    int symbol = 100;
    for (const Case& row : cases) {
        // A new symbol for each case, 101 and then 102, serves as doklno too, so the second order
        // is not taken for the first, which is still in the unit.
        const QString vs = QString::number(++symbol);
        const DocumentNumber invoice = received(row.invoice, vs);
        rows = {order(row.order, {{sypohb::odoklad, invoice},
                                  {sypohb::vsymbol, vs},
                                  {sypohb::ucel, "321"},
                                  {sypohb::doklno, vs}})};
        importFile();
        const Record saved = orders().back();
        EXPECT_EQ(saved[sypohb::odoklad], invoice) << row.what;
        // Exactly two postings are expected, so the 200 by which the second order exceeds its
        // invoice gets no payment line.
        EXPECT_THAT(books->postings(saved[sypohb::doklad]),
                    UnorderedElementsAre(own(saved),
                                         "Z Dr 321 " + row.paid.toString(2) + " {" + invoice.text() + "}"))
            << row.what;
        EXPECT_EQ(books->openRest(invoice), row.rest) << row.what;
    }
}

TEST_F(PaymentOrderImport, AnOrderThatNamesNothingPaysNothingWhateverItsSymbol) {
    const DocumentNumber invoice = received(500, "4711");
    // Symbol and amount both agree with the invoice, but odoklad and ucel are left out. The order
    // therefore has just its own posting, and the invoice still owes the full 500.
    rows = {order(500, {{sypohb::vsymbol, "4711"}, {sypohb::doklno, "P-9"}})};
    importFile();
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_THAT(books->postings(orders()[0][sypohb::doklad]), testing::ElementsAre(own(orders()[0])));
    EXPECT_EQ(books->openRest(invoice), 500_d);
}

} // namespace
} // namespace tavelorn
