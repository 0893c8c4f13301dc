// The settings, rights, unit and module fields that posting reads, each set in the firm's data and seen as
// the accountant sees it at the posting window, or in what the real saves write to the ledger.
#include "order_invoice.h"

#include "accounting/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/item_save.h"
#include "documents/module.h"
#include "documents/posting/posting_window.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "handles/uctype.h"
#include "platform/files/files.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/books_test.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/invoices/issued_invoice.h"
#include "trade/module.h"
#include "trade/orders/order_saving.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

/// An accountant at the posting window of an accounting document of ALFA, on the cost centre HLAV and the
/// project P1, with an issued invoice of 1,000 open.
struct PostingWindowSwitches : testing::Test {
    // The two projects differ in their partner: P1 belongs to ALFA, who is also the partner of the
    // document, and P2 to BETA. A list of projects narrowed to the document's partner must
    // therefore lose P2 and keep P1.
    PostingWindowSwitches() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = books.write("FV", {{"W", 1, 1000}});
        const Unit journal = books.unit("UD");
        journal.open(ucstre::table).insert({{ucstre::stredisko, "HLAV"}, {ucstre::popis, "Hlavní"}});
        journal.open(ucproj::table).insert({{ucproj::projekt, "P1"}, {ucproj::prkod, "ALFA"}});
        journal.open(ucproj::table).insert({{ucproj::projekt, "P2"}, {ucproj::prkod, "BETA"}});
        // The header goes straight into the table, without a window or a save. No document number
        // is given here; it is read from the record that insert returns, and openWindow needs it
        // later.
        document = openHeaders(journal).insert({{sypohb::mena, "Kč"},
                                                {sypohb::phdat, Date(2026, 3, 2)},
                                                {sypohb::prkod, "ALFA"},
                                                {sypohb::stredisko, "HLAV"},
                                                {sypohb::projekt, "P1"}},
                                               WriteContext(journal))[sypohb::doklad];
    }
    // The body runs after each test while the firm still exists, because members are destroyed
    // only after it. The books must pass the check at that point, so a test that posts one side of
    // a payment also posts the other before it ends.
    ~PostingWindowSwitches() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    // Each call starts the posting window afresh on the same document, so a setting changed
    // between two calls is in place before the window reads it. The returned user lets a test go
    // on typing in the same statement.
    User& openWindow() {
        return user.start([this] { KontDokl(document, ""); });
    }

    /// Posts the bank's side of a payment, which leaves the document waiting for its other side.
    User& postBank(const QString& amount) {
        // The amount goes into the debit box, so postBank("100") leaves 100 to be credited by the
        // next line. The window stays open for that line, which the calling test has to enter.
        return user.type("ucetno", "221").type("mdcastka", amount).click("Kontovat");
    }

    /// The first column of a list's rows.
    QStringList codes(const QString& list) {
        // value(0) yields an empty string for a row without columns instead of reading past its
        // end, and trimming lets a padded code compare equal to the plain one.
        QStringList found;
        for (const QStringList& row : user.rows(list))
            found << row.value(0).trimmed();
        return found;
    }

    /// A second unit of issued invoices, on the same account as the first.
    void addSecondInvoiceUnit() {
        // The new unit is a copy of unit 01, so all that is not set below stays the same, the
        // account included. The test of SPOLUCET depends on both units sharing that account.
        Cursor units = openTable(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("FV", "01"));
        Record second = units.record();
        second.set(syjedn::jednno, "02").set(syjedn::nazev, "Faktury vydané 2");
        // The copied totals hold the figures of unit 01, to which the invoice of the fixture
        // belongs. The new unit has no documents, so its totals must start from zero.
        for (Field<Decimal> total :
             {syjedn::prij, syjedn::vyd, syjedn::stav, syjedn::devprij, syjedn::devvyd, syjedn::devstav})
            second.set(total, 0);
        units.insert(second);
    }

    // Members are built in the order of their declaration: the firm must come before the
    // bookkeeper, who is given its database, and both are ready when the constructor's body writes
    // the first documents.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber sale;
    DocumentNumber document;
};

// The header holds HLAV and P1 in both rounds; only what the window takes over from it changes.
// With the setting off the texts must start with those codes, with it on they must not.
TEST_F(PostingWindowSwitches, UnderNeplnstprTheEditorLeavesTheHeadersCostCentreAndProject) {
    for (const bool setting : {false, true}) {
        firm.set("NEPLNSTPR", setting, {"UD"});
        openWindow();
        EXPECT_EQ(user.text("stredisko").startsWith("HLAV"), !setting) << setting;
        EXPECT_EQ(user.text("projekt").startsWith("P1"), !setting) << setting;
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, PokontaciNamesWhatRunsAfterEachSavedLine) {
    QStringList calls;
    // The routine takes the place of a procedure of the firm's own and notes the argument of each
    // call, which is the letter u followed by the document number.
    registry().routine("PO_KONTACI", [&calls](const QString& window) { calls << window; });
    // The calls of both rounds gather in one list. Each round saves two lines, a debit of 100 and
    // its balancing line, so four saves must leave exactly two entries.
    for (const QString& procedure : {QString(), QString("PO_KONTACI")}) {
        firm.set("POKONTACI", procedure, {"UD"});
        openWindow();
        postBank("100");
        user.type("ucetno", "221").click("Kontovat"); // the balancing line that the editor proposes
        user.closeWindow();
    }
    EXPECT_EQ(calls, (QStringList{"u" + document.text(), "u" + document.text()}))
        << "twice under the setting, never without it";
}

TEST_F(PostingWindowSwitches, UnderProjprkodTheProjectsAreThoseOfThePartner) {
    for (const bool setting : {false, true}) {
        firm.set("PROJPRKOD", setting, {"UC"});
        openWindow().type("ucetno", "221");
        const QStringList offered = codes("projekt");
        // P1 is looked for in both rounds, so that an empty list cannot pass for a narrowed one.
        EXPECT_THAT(offered, Contains("P1")) << setting;
        if (setting)
            EXPECT_THAT(offered, Not(Contains("P2")));
        else
            EXPECT_THAT(offered, Contains("P2"));
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, UnderUctujppCashDocumentsAreOpenItemsToo) {
    for (const bool setting : {false, true}) {
        firm.set("UCTUJPP", setting, {"UD"});
        openWindow();
        const QStringList offered = codes("smodul");
        // Issued invoices must be offered under either value, which shows that the list was filled
        // before the absence of PO is taken to mean anything.
        EXPECT_THAT(offered, Contains("FV"));
        if (setting)
            EXPECT_THAT(offered, Contains("PO"));
        else
            EXPECT_THAT(offered, Not(Contains("PO")));
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, AUnitUnderBlokplatitIsNotOfferedForPayment) {
    addSecondInvoiceUnit();
    for (const bool setting : {false, true}) {
        // The setting is given to unit 02 alone, not to the whole module, so unit 01 has to stay
        // on offer in both rounds.
        firm.set("BLOKPLATIT", setting, {.module = "FV", .unit = "02"});
        openWindow().type("smodul", "FV").press("Tab");
        const QStringList offered = codes("sjedn");
        EXPECT_THAT(offered, Contains("01"));
        if (setting)
            EXPECT_THAT(offered, Not(Contains("02")));
        else
            EXPECT_THAT(offered, Contains("02"));
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, UnderSpolucetTheChosenUnitStaysThoughItsAccountBelongsToAnother) {
    addSecondInvoiceUnit();
    for (const bool setting : {false, true}) {
        firm.set("SPOLUCET", setting, {"UC"});
        // Leaving the unit box fills in the unit's account, 311, which units 01 and 02 share.
        // Without the setting that account leads back to unit 01 and replaces the choice of 02;
        // with it 02 stays.
        openWindow().type("smodul", "FV").press("Tab").type("sjedn", "02").press("Tab");
        EXPECT_EQ(user.text("ucetno").left(3), "311");
        EXPECT_EQ(user.text("sjedn").left(2), setting ? "02" : "01") << setting;
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, WithoutDelkontNoLineCanBeRemoved) {
    for (const bool setting : {false, true}) {
        firm.set("DELKONT", setting, {"UC"});
        openWindow();
        // The round with the right switched on also proves that a button of this caption can be
        // found at all; otherwise a changed caption would pass as a hidden button.
        EXPECT_EQ(user.isVisible("Odstranit"), setting);
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, AnOverPaymentOfAnInvoiceIsRefusedUnlessItsUnitHasPreplatek) {
    const QString invoiceNumber = books.header(sale)[sypohb::cislodokl].toString(0);
    struct Case {
        bool preplatek;
        const char* told;
        Decimal rest; ///< of the invoice afterwards, the rows one after another
    };
    // The order of the rows matters, since both pay the same invoice of 1,000. The first is held
    // to 1,000 and leaves a rest of 0; the second then credits the full 1,200, so the rest becomes
    // 0 - 1200 = -1200.
    for (const Case& row : {Case{false, "přeplácení dokladů není povoleno", 0},
                            Case{true, "Touto částkou bude doklad přeplacen", -1200}}) {
        books.changeUnit("FV", {{syjedn::preplatek, row.preplatek}});
        openWindow();
        postBank("1200");
        user.type("ucetno", "311").press("Tab").type("scislodokl", invoiceNumber).press("Tab");
        // The message comes as soon as the amount box is left, before anything is posted. Where
        // over-payment is refused, the user is put back into the box and has to lower the amount.
        user.type("dalcastka", "1200").press("Tab").sees(row.told).click("OK");
        if (!row.preplatek) {
            EXPECT_EQ(user.focus(), "dalcastka");
            user.type("dalcastka", "1000").press("Tab");
        }
        // With 1,000 credited against the bank's 1,200 there are 200 left, which a third line
        // returns to 221. With 1,200 credited the document already balances and needs no third
        // line.
        user.click("Kontovat");
        if (row.preplatek) // the line's own check before it is written
            user.sees(row.told).click("OK");
        else // what is left of the bank's amount
            user.type("ucetno", "221").click("Kontovat");
        user.closeWindow();
        EXPECT_EQ(books.openRest(sale), row.rest) << row.preplatek;
    }
}

TEST_F(PostingWindowSwitches, KontfiltrOfTheModuleNarrowsItsOpenItems) {
    const DocumentNumber large = books.write("FV", {{"W", 1, 3000}});
    const auto number = [this](const DocumentNumber& invoice) {
        // The list of open items has the invoice's own number in its first column, so the rows are
        // compared by that number and not by the whole document number.
        return books.header(invoice)[sypohb::cislodokl].toString(0);
    };
    // The amounts lie on either side of the filter: 3,000 is above 2000 and stays, 1,000 is below
    // and drops out. With the empty filter both are offered, which shows that the filter alone
    // removes the smaller one.
    for (const QString& filter : {QString(), QString("DEVCASTKA > 2000")}) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek("FV"));
        modules.update({{symods::kontfiltr, filter}});
        openWindow().type("ucetno", "311").press("Tab");
        const QStringList offered = codes("scislodokl");
        EXPECT_THAT(offered, Contains(number(large)));
        if (filter.isEmpty())
            EXPECT_THAT(offered, Contains(number(sale)));
        else
            EXPECT_THAT(offered, Not(Contains(number(sale))));
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, UckontpoleSetGivesTheOpenItemsOfAModuleTheirColumns) {
    // The round without the file has to come first, because the file stays in place once it is
    // written. Its line for FV names two columns, CISLO and PRKOD, and so the rows shrink from six
    // columns to two.
    for (const bool file : {false, true}) {
        if (file)
            writeText("UCKONTPOLE.SET", "FV|2|60,100|CISLO,PRKOD|CISLODOKL AS CISLO,PRKOD\r\n");
        openWindow().type("ucetno", "311").press("Tab");
        // The first row is indexed just below, so the test has to stop here if the list is empty.
        ASSERT_FALSE(user.rows("scislodokl").empty());
        EXPECT_EQ(user.rows("scislodokl")[0].size(), file ? 2 : 6) << "the module's own query has six";
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, TheUnitsImportFieldOffersTheImportOfPostings) {
    for (const QString& import : {QString(), QString("UDIMPRON")}) {
        books.changeUnit("UD", {{syjedn::import, import}});
        // The button belongs to the document's own window and not to the posting window, hence
        // openDocument here instead of openWindow.
        user.start([this] { openDocument(document); });
        EXPECT_EQ(user.isVisible("Import"), !import.isEmpty()) << import.toStdString();
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, TheAccountCardSaysOnWhichSidesItIsPostedByHand) {
    struct Case {
        bool rmd, md, rdal, dal;
        bool debit, credit; ///< the options open to the user; neither: refused
    };
    // A side is open only if both of its flags are set: rmd and md for debit, rdal and dal for
    // credit. The last row has rmd without md and dal without rdal, so neither side is open and
    // the account itself is refused.
    for (const Case& row :
         {Case{true, true, true, true, true, true}, Case{true, true, false, true, true, false},
          Case{false, true, true, true, false, true}, Case{true, false, false, true, false, false}}) {
        Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
        ASSERT_TRUE(accounts.seek("221"));
        accounts.update(
            {{uctype::rmd, row.rmd}, {uctype::md, row.md}, {uctype::rdal, row.rdal}, {uctype::dal, row.dal}});
        openWindow().type("ucetno", "221").press("Tab");
        // With no side left to post on, the refusal comes on leaving the account box and keeps the
        // user there, so the two options are not examined in this case.
        if (!row.debit && !row.credit) {
            user.sees("Na tento účet není dovoleno účtovat ručně").click("OK");
            EXPECT_EQ(user.focus(), "ucetno");
        } else {
            EXPECT_EQ(user.isEnabled("Účtovat na Má dáti"), row.debit) << row.rmd << row.rdal;
            EXPECT_EQ(user.isEnabled("Účtovat na Dal"), row.credit) << row.rmd << row.rdal;
        }
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, TheAccountAndTheProjectGiveTheLineTheirCostCentre) {
    // BANK is a different centre from the header's HLAV, so a centre taken from the account or the
    // project cannot be confused with one taken from the header.
    books.unit("UD").open(ucstre::table).insert({{ucstre::stredisko, "BANK"}, {ucstre::popis, "Banka"}});
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("221"));
    Cursor projects = books.unit("UD").open(ucproj::table, "projekt");
    ASSERT_TRUE(projects.seek("P1"));
    struct Case {
        QString stdstred;       ///< the account's default
        QString projectsCentre; ///< of the project P1
        QString centre;         ///< the line's, once the account and then P1 are chosen
    };
    firm.set("NEPLNSTPR", true, {"UD"}); // the line starts without the header's
    for (const Case& row : {Case{"", "", ""}, Case{"BANK", "", "BANK"}, Case{"", "BANK", "BANK"}}) {
        // Both cursors stay on the records found before the loop, and each round overwrites the
        // values of the one before. In the last row the account has neither the flag nor a
        // default, so BANK can come only from the project.
        accounts.update({{uctype::stredisko, !row.stdstred.isEmpty()}, {uctype::stdstred, row.stdstred}});
        projects.update({{ucproj::stredisko, row.projectsCentre}});
        openWindow().type("ucetno", "221").press("Tab").type("projekt", "P1").press("Tab");
        // Four characters are enough for the code BANK, and trimming makes a box of blanks equal
        // to the empty centre of the first row.
        EXPECT_EQ(user.text("stredisko").left(4).trimmed(), row.centre)
            << row.stdstred.toStdString() << row.projectsCentre.toStdString();
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, AnAccountThatRequiresACostCentreOrProjectRefusesALineWithout) {
    firm.set("NEPLNSTPR", true, {"UD"}); // the line starts without the header's
    struct Case {
        bool stredisko, projekt; ///< required by the account 221
        const char* refusal;     ///< empty: posted
    };
    for (const Case& row : {Case{false, false, ""}, Case{true, false, "Účet vyžaduje středisko"},
                            Case{false, true, "Účet vyžaduje projekt"}}) {
        Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
        ASSERT_TRUE(accounts.seek("221"));
        accounts.update({{uctype::stredisko, row.stredisko}, {uctype::projekt, row.projekt}});
        // The document keeps its lines from one round to the next, so only the growth in this
        // round is compared: the first row adds one line before its counter line, the refused rows
        // add none.
        const qsizetype before = books.postings(document).size();
        openWindow();
        postBank("100");
        // The refusal is a C string, so its first character is zero when it is empty, and that
        // stands for a line that is posted.
        if (*row.refusal)
            user.sees(row.refusal).click("OK");
        EXPECT_EQ(books.postings(document).size() - before, *row.refusal ? 0 : 1) << row.refusal;
        if (!*row.refusal)
            user.type("ucetno", "221").click("Kontovat"); // and back, so that the document balances
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, TheTaxDocumentOfAnAdvanceIsReachedUnderItsOwnName) {
    // The fixture does not register the trade module, so this test adds it before the payment
    // needs its window.
    registerTrade(registry()); // the invoice window
    const DocumentNumber order = books.write("OP", {{"W", 1, 100}});
    firm.set("DDNAZALOHU", true, {"BA"});
    // The payment runs as the user's own action because saving it puts a question, which is
    // answered in the next step and leads on to the invoice window.
    user.start([&] { books.pay(order, {.amount = 100}); });
    user.sees("Chcete nyní vystavit daňový doklad?").click("OK");
    EXPECT_TRUE(Window::named<Window>("_faktura"));
    user.type("prkod", "ALFA").press("Tab"); // whose hook reaches the header through the window
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    user.closeWindow();
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 100_d) << "the payment went over to the tax document";
}

TEST_F(PostingWindowSwitches, KontujOffersThePostingOfAnAccountingDocument) {
    for (const bool right : {false, true}) {
        firm.set("KONTUJ", right, {"UD"});
        user.start([this] { openDocument(document); });
        // Without the right the button is still shown but cannot be pressed, unlike the button for
        // removing a line, which disappears without its right.
        EXPECT_TRUE(user.isVisible("Kontovat")) << right;
        EXPECT_EQ(user.isEnabled("Kontovat"), right) << right;
        user.closeWindow();
    }
}

/// The module, unit and account fields and the rights that the real saves of documents read when they post.
class SavedPostings : public BooksTest {
protected:
    // A change stays in the module's record until it is overwritten, so a test that goes on to
    // write documents of that module has to put the field back itself.
    void changeModule(const QString& module, const Changes& fields) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek(module));
        modules.update(fields);
    }

    /// A cash receipt of 100 on the cost centre HLAV and the project P1, saved as its window saves it.
    DocumentNumber saveReceipt(const DocumentNumber& paid = {}) {
        // The header fields are set after nactinova has prepared the new receipt, so that nothing
        // it fills in can replace them. Without an argument the receipt names no document to pay.
        EditedDocument cash(books.unit("PO"));
        nactinova(cash, {.receipt = true});
        cash.header().set({{sypohb::prkod, "ALFA"},
                           {sypohb::ucstr, true}, // the till takes the money in
                           {sypohb::odoklad, paid},
                           {sypohb::devcastka, 100},
                           {sypohb::stredisko, "HLAV"},
                           {sypohb::projekt, "P1"}});
        // The function returns a value, and ASSERT_TRUE can be used only in functions returning
        // void; a failed save is therefore reported and the number is returned all the same.
        EXPECT_TRUE(DocumentSaving::standard().save(cash).complete());
        return cash.number();
    }

    /// The header line of a document.
    std::optional<Record> headerLine(const DocumentNumber& document) {
        // The lines are sought by document and kind together, A being the kind of the header line.
        // A document saved without one gives an empty optional, which some tests expect.
        Cursor lines = books.unitOf(document).open(uckohb::table, "doklad");
        return lines.seek(document, "A") ? std::optional(lines.record()) : std::nullopt;
    }
};

TEST_F(SavedPostings, TheHeaderLineFollowsTheModulesUchlavAndSaldo) {
    endsBalanced = false; // a receipt without its counter line
    struct Case {
        bool uchlav, saldo;
        bool posted;
        bool ownOpenItem; ///< the line names the document in SALDO
    };
    // Uchlav decides whether the line is written at all, and saldo whether that line opens an item
    // of its own. In the second row the line names the receipt itself with the full 100; in the
    // first its item is empty and the amount there is 0.
    for (const Case& row :
         {Case{true, false, true, false}, Case{true, true, true, true}, Case{false, false, false, false}}) {
        changeModule("PO", {{symods::uchlav, row.uchlav}, {symods::saldo, row.saldo}});
        const DocumentNumber receipt = saveReceipt();
        const std::optional<Record> line = headerLine(receipt);
        ASSERT_EQ(line.has_value(), row.posted) << row.uchlav << row.saldo;
        if (line) {
            EXPECT_EQ((*line)[uckohb::castka], 100_d);
            EXPECT_EQ((*line)[uckohb::saldo].text(), row.ownOpenItem ? receipt.text() : QString())
                << row.saldo;
            EXPECT_EQ((*line)[uckohb::scastka], row.ownOpenItem ? 100_d : 0_d) << row.saldo;
        }
    }
}

TEST_F(SavedPostings, AnAccountThatRequiresACostCentreOrProjectGivesItsDefaultToTheHeaderLine) {
    endsBalanced = false;
    struct Case {
        bool stredisko, projekt;   ///< required by the account
        QString stdstred, stdproj; ///< its defaults
        QString centre, project;   ///< on the header line
    };
    // A default replaces the header's value only if the account requires the field and has a
    // default. The first row has defaults but no requirement, the last has requirements but no
    // defaults, and both keep HLAV and P1.
    for (const Case& row :
         {Case{false, false, "BANK", "P9", "HLAV", "P1"}, Case{true, false, "BANK", "P9", "BANK", "P1"},
          Case{false, true, "BANK", "P9", "HLAV", "P9"}, Case{true, true, "", "", "HLAV", "P1"}}) {
        Cursor account = books.unit("PO").open(uctype::table, "ucetno");
        ASSERT_TRUE(account.seek("211"));
        account.update({{uctype::stredisko, row.stredisko},
                        {uctype::stdstred, row.stdstred},
                        {uctype::projekt, row.projekt},
                        {uctype::stdproj, row.stdproj}});
        // If no header line was written, an empty record takes its place, so the comparisons below
        // fail in the normal way instead of reading an optional without a value.
        const Record line = headerLine(saveReceipt()).value_or(Record{});
        EXPECT_EQ(line[uckohb::stredisko], row.centre) << row.stredisko << row.stdstred.toStdString();
        EXPECT_EQ(line[uckohb::projekt], row.project) << row.projekt << row.stdproj.toStdString();
    }
}

TEST_F(SavedPostings, ANewReceiptPaysTheDocumentItNamesAsFarAsItsModuleKindAllows) {
    endsBalanced = false; // a receipt that pays nothing keeps its amount to itself
    struct Case {
        QString typm;    ///< of the paid document's module
        bool paidBefore; ///< in full, by the bank
        QString payment; ///< the receipt's payment line; empty for none
    };
    // For a module of kind F an unpaid invoice gets a payment line of 100 and a paid one gets
    // none. For kind Z the paid invoice still gets its line, with an amount of 0.00.
    for (const Case& row :
         {Case{"F", false, "Z Cr 311 100.00"}, Case{"F", true, ""}, Case{"Z", true, "Z Cr 311 0.00"}}) {
        const DocumentNumber sale = books.write("FV", {{"A1", 1, 100}});
        if (row.paidBefore)
            books.pay(sale);
        // The kind is changed only while the receipt is saved and goes back to F straight after,
        // because the next round writes and pays its invoice under the ordinary kind.
        changeModule("FV", {{symods::typm, row.typm}});
        const DocumentNumber receipt = saveReceipt(sale);
        changeModule("FV", {{symods::typm, "F"}});
        QStringList expected{"A Dr 211 100.00"};
        if (!row.payment.isEmpty())
            expected << row.payment + " {}";
        expectPostings(receipt, expected, sale);
    }
}

TEST_F(SavedPostings, TheSaveOfAnOrderKeepsTheAdvanceAskedForOnTheUnitsIucetno) {
    for (const QString& iucetno : {QString(), QString("315")}) {
        books.changeUnit("OP", {{syjedn::iucetno, iucetno}});
        const DocumentNumber number = books.write("OP", {{"A1", 1, 900}});
        EditedDocument order(books.unit("OP"));
        // The stored order is taken up again for editing: its header, number and copies are loaded
        // first, and only then is the advance changed, so that the change lies on top of what was
        // saved.
        order.header() = books.header(number);
        order.setNumber(number);
        order.loadCopies();
        order.header().set(sypohb::fdevcastka, 500);
        ASSERT_TRUE(receivedOrderSaving().save(order).complete());
        // The line carries the advance of 500, not the order's price of 900. Without an account in
        // iucetno the same save leaves nothing in the ledger.
        expectPostings(number, iucetno.isEmpty() ? QStringList{} : QStringList{"W Dr 315 500.00 {}"}, number);
    }
}

TEST_F(SavedPostings, ANewInvoiceTakesOverThePaymentOfItsOrderUnlessBlokupuvIsSet) {
    books.write("FP", {{"A1", 10, 100}});
    // Counts the documents of unit 01 of UP, into which the transfers of payments from orders to
    // invoices go.
    const auto transfers = [this] {
        return openHeaders(books.unit("UP")).startingWith(Prefix{"UP01"}).records().size();
    };
    // The blocked round has to come first: the count of transfers covers the whole unit, so a
    // transfer made earlier would still be counted when none is expected.
    for (const bool right : {true, false}) {
        firm.set("BLOKUPUV", right, {"FV"});
        const DocumentNumber order = books.write("OP", {{"A1", 2, 100}});
        books.pay(order, {.amount = 500});
        const SavedInvoice invoice = saveInvoiceOfOrder(books.unit("FV"), order);
        ASSERT_TRUE(invoice.itemSaved);
        ASSERT_TRUE(invoice.saved);

        // The order has 500 paid in and the invoice asks 121. When the payment is taken over, one
        // transfer uses 121 of it and the invoice's rest is 0; when blocked, the rest stays 121
        // and nothing of the order's payment is used.
        EXPECT_EQ(transfers(), right ? 0u : 1u) << right;
        EXPECT_EQ(books.openRest(invoice.number), right ? 121_d : 0_d) << right;
        EXPECT_EQ(books.header(order)[sypohb::devpouzit], right ? 0_d : 121_d) << right;
    }
}

} // namespace
} // namespace tavelorn
