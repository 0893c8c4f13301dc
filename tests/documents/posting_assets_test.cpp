/*
 * Drives the manual posting window over one fixed asset's card and checks the journal lines it
 * writes together with the dates and totals it leaves on the card. The fixture stores the card and
 * its opening lines straight in the books; a test then starts the window on a new document, types
 * or accepts an amount, posts it and reads the outcome back from the database. The settings
 * OPRAVDAL and ZMENAUODP decide the side of the accumulated depreciation and whether a new end of
 * depreciation is offered. A test that posts twice closes the first window before it starts the
 * next.
 */
#include "posting_window_fixture.h"

#include "accounting/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "core/writes/row_writes.h"
#include "documents/module.h"
#include "documents/posting/posting_window.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An accountant posting on a machine of the group MOVITE that cost 100 000, of which 60 000 is
/// depreciated, in use from 1.1.2026 and depreciated to the end of 2029.
struct AssetPostings : testing::Test {
    // The card goes in first, because both opening lines name its number. They leave a book value
    // of 100 000 − 60 000 = 40 000, the figure behind the amounts that the tests expect.
    AssetPostings() {
        books.on(Date(2026, 6, 30));
        Cursor cards = openHeaders(firm.unit("MA"));
        machine = MainIns(cards,
                          cards.newRecord().set({{ucmevi::popmaj, "Lis"},
                                                 {ucmevi::kodm, "MOVITE"},
                                                 {ucmevi::ucetpor, "022"},
                                                 {ucmevi::ucetopr, "082"},
                                                 {ucmevi::ucetodp, "551"},
                                                 {ucmevi::ucetvpro, "541"},
                                                 {ucmevi::datuved, Date(2026, 1, 1)},
                                                 {ucmevi::datuodp, Date(2029, 12, 31)},
                                                 {ucmevi::zpodp, "LIN"},
                                                 {ucmevi::typodp, "M"}}),
                          WriteContext(firm.unit("MA")))[ucmevi::doklad];
        const DocumentNumber opening = document();
        line(opening, "1", "022", true, 100000);
        line(opening, "2", "082", false, 60000);
    }
    // Runs after the tests of refused postings too, so whatever a test leaves in the books must
    // pass the consistency check. The database still exists here, as members are destroyed only
    // after this body.
    ~AssetPostings() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    DocumentNumber document() { return newAccountingDocument(books.unit("UD"), Date(2026, 6, 30)); }
    /// A line on the machine's card.
    void line(const DocumentNumber& document, const QString& cause, const QString& account, bool debit,
              Decimal amount) {
        // Goes past the window, so the line is written alone, without the companion lines that the
        // window adds. The causes are the digits that open the expected texts: 1 the acquisition
        // account, 2 the accumulated depreciation, 3 the depreciation charge, 4 the remaining
        // value written off.
        addJournalLine(books.unit("UD"), document, Date(2026, 6, 30), cause, account, debit, amount, machine);
    }
    Record card() const {
        // Reads the card anew at each call, so a check sees what the last posting stored.
        Cursor cards = openHeaders(firm.unit("MA"));
        cards.seek(machine);
        return cards.record();
    }
    QStringList postings(const DocumentNumber& document) {
        QStringList lines = books.postings(document);
        lines.sort();
        return lines;
    }
    /// A new line in the posting window of a new document, on the machine, of the kind chosen.
    DocumentNumber onMachine(const QString& kind) {
        const DocumentNumber posted = document();
        user.start([=] { KontDokl(posted, ""); });
        // Account, module, unit and number are entered in that order, each left with TAB, and the
        // cause is picked only once the card is known. The cause may replace the account typed
        // here, as "Odpisy" does with 551. The window stays open for the caller.
        user.type("ucetno", "022").press("TAB").type("smodul", "MA").press("TAB").type("sjedn", "01");
        user.press("TAB").type("scislodokl", card()[ucmevi::cislodokl].toString(0)).press("TAB");
        user.pick("pricina", kind);
        return posted;
    }

    // Declared before the bookkeeper, which is built from its database.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber machine;
};

TEST_F(AssetPostings, ASaleOfTheWholeMachineTakesItsDepreciationAlongAndClosesTheCard) {
    struct Case {
        bool opposite;
        QString accumulated;
    };
    // Both passes sell the same machine, which works because each pass removes its sale at the
    // end. By hand: 100 000 leaves 022, 60 000 leaves 082 and the remaining 40 000 goes to 541.
    // With the setting off, the 082 line stays on the credit side with a minus; with it on, it is
    // a positive debit. Debits equal credits either way.
    for (const Case& c : {Case{false, "2 Cr 082 -60000.00"}, Case{true, "2 Dr 082 60000.00"}}) {
        SCOPED_TRACE(c.opposite);
        firm.set("OPRAVDAL", c.opposite, {"MA"});
        const DocumentNumber sale = onMachine("Vyřazení prodejem");
        EXPECT_EQ(user.text("dalcastka"), "100 000,00");
        user.click("Kontovat").press("ESC");
        const QString on = " {" + machine.text() + "}";
        EXPECT_EQ(postings(sale),
                  (QStringList{"1 Cr 022 100000.00" + on, c.accumulated + on, "4 Dr 541 40000.00" + on}));
        EXPECT_EQ(card()[ucmevi::datvyr], Date(2026, 6, 30));
        EXPECT_EQ(card()[ucmevi::doklvyr], sale);
        EXPECT_EQ(card()[ucmevi::ucporvyr], 100000_d);

        // Removing the main line takes the two that hang on it along.
        firm.set("DELKONT", true, {"UC"});
        user.start([=] { KontDokl(sale, ""); });
        user.pickRow("Kontace", 0).click("Odstranit").sees("Opravdu chcete").click("OK").press("ESC");
        EXPECT_TRUE(postings(sale).isEmpty());
        EXPECT_EQ(card()[ucmevi::ucporvyr], 0_d);
    }
}

TEST_F(AssetPostings, APartialSaleMayShortenTheDepreciationByItsShare) {
    firm.set("ZMENAUODP", true, {"MA"});
    // The window is worked step by step instead of through onMachine, because here the card is
    // picked from the box's list, not typed.
    const DocumentNumber sale = document();
    user.start([=] { KontDokl(sale, ""); });
    user.type("ucetno", "022").press("TAB").type("smodul", "MA").press("TAB").type("sjedn", "01");
    user.press("TAB").pick("scislodokl", card()[ucmevi::cislodokl].toString(0)).press("TAB");
    EXPECT_EQ(user.text("saldo"), machine.text()) << "the card is chosen from the unit's cards";
    user.pick("pricina", "Vyřazení prodejem");
    user.type("dalcastka", "25000").click("Kontovat").sees("Chcete změnit datum ukončení odpisu").click("OK");
    user.press("ESC");
    const QString on = " {" + machine.text() + "}";
    // 25 000 is a quarter of the cost, so a quarter of the 60 000 depreciated, 15 000, goes along
    // and 10 000 is left for 541.
    EXPECT_EQ(postings(sale),
              (QStringList{"1 Cr 022 25000.00" + on, "2 Cr 082 -15000.00" + on, "4 Dr 541 10000.00" + on}));
    // A quarter of the 1 460 days from the use to the end.
    EXPECT_EQ(card()[ucmevi::datuodp], Date(2028, 12, 31));
    // The machine is still owned for 75 000, so the card gets no disposal date.
    EXPECT_TRUE(Date(card()[ucmevi::datvyr]).isEmpty());
}

TEST_F(AssetPostings, TheDepreciationDueIsProposedAndWhatTheCardCannotTakeIsRefused) {
    const DocumentNumber posted = onMachine("Odpisy");
    // The 40 000 left, over the 47 months from February 2026 to December 2029, for the five finished by the
    // end of June: 4 255.32, rounded up.
    EXPECT_EQ(user.text("mdcastka"), "4 256,00");
    EXPECT_EQ(user.text("ucetno"), "551");
    EXPECT_TRUE(user.isEnabled("mdcastka"));
    // One crown above the remaining 40 000 is already refused, while an amount below the proposal,
    // such as 1 000, is taken.
    user.type("mdcastka", "40001").press("TAB").sees("Odpis je vyšší než zůstatková cena").click("OK");
    user.type("mdcastka", "1000").click("Kontovat");
    const QString on = " {" + machine.text() + "}";
    // The 082 line stays on the debit side of its main line with a minus, so the two debits cancel
    // out.
    EXPECT_EQ(postings(posted), (QStringList{"2 Dr 082 -1000.00" + on, "3 Dr 551 1000.00" + on}));
    EXPECT_EQ(card()[ucmevi::datlodp], Date(2026, 6, 30));

    // Without an account of accumulated depreciation nothing is posted, and the card keeps its dates.
    Cursor cards = openHeaders(firm.unit("MA"));
    cards.seek(machine);
    // The posting above filled datlodp; emptying it here lets the last check tell an untouched
    // card from one dated again.
    cards.update({{ucmevi::ucetopr, ""}, {ucmevi::datlodp, Date()}}, WriteContext(firm.unit("MA")));
    user.press("ESC");
    const DocumentNumber refused = onMachine("Odpisy");
    user.type("mdcastka", "1000").click("Kontovat").sees("nemá účet oprávek").click("OK");
    EXPECT_TRUE(postings(refused).isEmpty());
    EXPECT_TRUE(Date(card()[ucmevi::datlodp]).isEmpty());
}

TEST_F(AssetPostings, OnAnAccountKeptByTheAssetsOnlyAcquisitionAndDepreciationMayBeTyped) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    // Ties both accounts to the assets' module and unit. The window then turns 082 away and keeps
    // the focus on the account, but accepts 551 and shows the cause box.
    for (const QString account : {"082", "551"}) {
        accounts.seek(account);
        accounts.update({{uctype::modul, "MA"}, {uctype::jednno, "01"}});
    }
    const DocumentNumber posted = document();
    user.start([=] { KontDokl(posted, ""); });
    user.type("ucetno", "082").press("TAB").sees("jen na účet pořízení nebo odpisů").click("OK");
    EXPECT_EQ(user.focus(), "ucetno");
    user.type("ucetno", "551").press("TAB");
    EXPECT_TRUE(user.isVisible("pricina"));
    EXPECT_EQ(user.text("lprkod"), "Typ účtu");
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// Without ZMENAUODP nothing is asked and the end of depreciation stays; with it, the user may decline.
TEST_F(AssetPostings, TheEndOfDepreciationMovesOnlyWhenTheSettingOffersItAndTheUserAgrees) {
    // The same sale of 25 000 that moves the end by a year with the setting on leaves it alone
    // here.
    const DocumentNumber quiet = onMachine("Vyřazení prodejem");
    user.type("dalcastka", "25000").click("Kontovat").press("ESC");
    EXPECT_EQ(card()[ucmevi::datuodp], Date(2029, 12, 31));

    firm.set("ZMENAUODP", true, {"MA"});
    const DocumentNumber declined = onMachine("Pořízení, technické zhodnocení");
    user.type("mdcastka", "15000")
        .click("Kontovat")
        .sees("Chcete změnit datum ukončení odpisu")
        .click("Zrušit");
    user.press("ESC");
    EXPECT_EQ(card()[ucmevi::datuodp], Date(2029, 12, 31));
    // 100 000 + 15 000: the 25 000 sold before is not taken off this total, since disposals add up
    // in ucporvyr.
    EXPECT_EQ(card()[ucmevi::ucporobr], 115000_d) << "the improvement is posted all the same";
    EXPECT_FALSE(postings(quiet).isEmpty());
    EXPECT_FALSE(postings(declined).isEmpty());
}

} // namespace
} // namespace tavelorn
