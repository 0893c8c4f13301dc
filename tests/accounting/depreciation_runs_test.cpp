/*
 * Stores asset cards in a test firm, runs depreciation over them and compares the posted lines,
 * the cards and the yearly history with amounts worked by hand. The accounting run starts from the
 * books unit and writes its document in unit UD, and its lines are then read back from the books
 * by document number. Cards and documents are read again after a run, because the run reports its
 * result through the tables and returns only a document number or a count. Repeated runs matter as
 * much as first ones: a second run for the same date or year must add nothing. The last test
 * checks only which cards a selection takes.
 */
#include "accounting/assets/depreciation_runs.h"
#include "accounting/module.h"
#include "core/writes/row_writes.h"
#include "documents/module.h"
#include "documents/posting/asset_values.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckodm.h"
#include "handles/uckohb.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

struct DepreciationRuns : testing::Test {
    // The accounting run treats the two groups differently: it depreciates a card of STROJE, with
    // typm 1, and passes over one of NAJEM, with typm 4.
    DepreciationRuns() {
        books.open(uckodm::table).insert({{uckodm::kodm, "STROJE"}, {uckodm::typm, 1}});
        books.open(uckodm::table).insert({{uckodm::kodm, "NAJEM"}, {uckodm::typm, 4}});
    }

    // The given values are set after the defaults, so a test can replace any of them, as the
    // leased card does with its group. The number comes from the record that MainIns returns,
    // because the tests here give none themselves.
    DocumentNumber card(const Changes& values) const {
        Cursor cards = openHeaders(firm.unit("MA"));
        Record row = cards.newRecord().set({{ucmevi::popmaj, "Stroj"},
                                            {ucmevi::kodm, "STROJE"},
                                            {ucmevi::ucetpor, "022000"},
                                            {ucmevi::ucetopr, "082000"},
                                            {ucmevi::ucetodp, "551000"}});
        return MainIns(cards, row.set(values), WriteContext(firm.unit("MA")))[ucmevi::doklad];
    }
    // Opens the table anew on each call, so it shows what the latest run stored. The check is
    // EXPECT_TRUE because the fatal ASSERT macros of GoogleTest work only in functions returning
    // void.
    Record cardRow(const DocumentNumber& number) const {
        Cursor cards = books.open(ucmevi::table, "doklad");
        EXPECT_TRUE(cards.seek(number));
        return cards.record();
    }
    /// The document's lines of the card: account and signed amount, debit positive.
    std::vector<std::pair<QString, Decimal>> lines(const DocumentNumber& document) const {
        std::vector<std::pair<QString, Decimal>> found;
        for (const Record& line : books.open(uckohb::table, "doklad").startingWith(document))
            found.emplace_back(line[uckohb::ucetno],
                               line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka]);
        return found;
    }
    // With no document given the run creates one and returns its number; with one given it adds to
    // that document.
    AccountingDepreciationRun runTo(Date date, const DocumentNumber& document = {}) const {
        return {.target = firm.unit("UD"), .date = date, .document = document};
    }

    // Must stay declared before books, which is taken from it, since members are built in the
    // order of declaration. Both are ready before the constructor's body inserts the groups.
    TestFirm firm{{registerRules, registerDocuments, registerAccounting}};
    Unit books = firm.unit("UC");
    // Comes to 2 000 a month: the finished months from February 2026 to January 2031 are 60, and
    // 120 000 ÷ 60 = 2 000.
    const Changes straightLine{{ucmevi::ucporobr, 120000_d},
                               {ucmevi::datuved, Date(2026, 1, 15)},
                               {ucmevi::datuodp, Date(2031, 1, 14)},
                               {ucmevi::zpodp, "LIN"},
                               {ucmevi::typodp, "M"}};
};

TEST_F(DepreciationRuns, APairPerCardGrowsInOneDocumentAndTheCardFollows) {
    const DocumentNumber machine = card(straightLine);
    Changes leased = straightLine;
    leased.push_back({ucmevi::kodm, "NAJEM"});
    const DocumentNumber rented = card(leased);
    const DocumentNumber document = runAccountingDepreciation(books, runTo(Date(2026, 3, 31)), {});
    Cursor headers = openHeaders(firm.unit("UD"));
    ASSERT_TRUE(headers.seek(document));
    EXPECT_EQ(headers[sypohb::prkod], "ODPISY");
    EXPECT_EQ(headers[sypohb::popis], "Účetní odpisy");
    EXPECT_EQ(headers[sypohb::phdat], Date(2026, 3, 31));
    using Lines = std::vector<std::pair<QString, Decimal>>;
    // February and March are finished, so 2 × 2 000 is posted; January began before the card was
    // in use and does not count. The exact comparison also proves that the leased card got no
    // lines.
    EXPECT_EQ(lines(document), (Lines{{"082000", -4000_d}, {"551000", 4000_d}}));
    EXPECT_EQ(cardRow(machine)[ucmevi::datlodp], Date(2026, 3, 31));
    EXPECT_EQ(cardRow(machine)[ucmevi::dokllodp], document);
    EXPECT_EQ(cardRow(machine)[ucmevi::ucodp], 4000_d);

    // The card already carries 31 March as its last depreciation date, so the same date again
    // leaves the amounts alone.
    runAccountingDepreciation(books, runTo(Date(2026, 3, 31), document), {});
    EXPECT_EQ(lines(document), (Lines{{"082000", -4000_d}, {"551000", 4000_d}}));
    // One more month raises the existing pair from 4 000 to 6 000 instead of adding a second pair.
    runAccountingDepreciation(books, runTo(Date(2026, 4, 30), document), {});
    EXPECT_EQ(lines(document), (Lines{{"082000", -6000_d}, {"551000", 6000_d}}));
    EXPECT_EQ(accountingResidual(cardRow(machine)), 114000_d);
    EXPECT_TRUE(Date(cardRow(rented)[ucmevi::datlodp]).isEmpty());
}

TEST_F(DepreciationRuns, RightsPutTheAccumulatedDepreciationOnTheCreditAndTheCardsCentreOnThePair) {
    Changes own = straightLine;
    own.push_back({ucmevi::stredisko, "VYR"});
    card(own);
    firm.set("OPRNADAL", true, {"MA"});
    firm.set("STRDLEDOKL", true, {"MA"});
    const DocumentNumber document = runAccountingDepreciation(books, runTo(Date(2026, 3, 31)), {});
    // Reads the raw fields because lines() folds side and sign together: a credit of 4 000 and a
    // debit of -4 000 would both show as -4 000.
    for (const Record& line : books.open(uckohb::table, "doklad").startingWith(document)) {
        EXPECT_EQ(line[uckohb::castka], 4000_d);
        EXPECT_EQ(line[uckohb::ucstr], line[uckohb::ucetno] == "551000");
        EXPECT_EQ(line[uckohb::stredisko], "VYR");
    }
}

TEST_F(DepreciationRuns, TheTaxRunWritesEachCardOnceAYear) {
    const DocumentNumber machine = card({{ucmevi::ucporobr, 100000_d},
                                         {ucmevi::datuved, Date(2026, 2, 1)},
                                         {ucmevi::danzp, "ROV"},
                                         {ucmevi::dansk, "2"},
                                         {ucmevi::danupl, "PLN"}});
    // Has no tax method, so the run neither counts it nor writes a history row for it.
    const DocumentNumber idle = card({{ucmevi::ucporobr, 100000_d}, {ucmevi::datuved, Date(2026, 2, 1)}});
    EXPECT_EQ(runTaxDepreciation(books, Date(2026, 12, 31), {}), 1);
    const Record written = cardRow(machine);
    EXPECT_EQ(written[ucmevi::dodp], 11000_d); // the new firm's group 2 takes 11 % in the first year
    EXPECT_EQ(written[ucmevi::dopr], 11000_d);
    Cursor history = books.open(ucmdhi::table, "doklad");
    ASSERT_TRUE(history.seek(machine));
    EXPECT_EQ(history[ucmdhi::rok], 2026);
    EXPECT_EQ(history[ucmdhi::dvstup], 100000_d);
    EXPECT_EQ(history[ucmdhi::dzust], 89000_d);
    EXPECT_FALSE(history.seek(idle));
    // The year's history row now exists, so the second run finds nothing to write and returns 0.
    EXPECT_EQ(runTaxDepreciation(books, Date(2026, 12, 31), {}), 0);
}

TEST_F(DepreciationRuns, RePostingMovesTheCardsValuesToTheGroupsAccountsOnce) {
    books.open(uckodm::table)
        .insert({{uckodm::kodm, "DOPRAVA"},
                 {uckodm::typm, 1},
                 {uckodm::ucetpor, "022100"},
                 {uckodm::ucetopr, "082100"},
                 {uckodm::ucetodp, "551100"}});
    const DocumentNumber machine = card(straightLine);
    const DocumentNumber document = runAccountingDepreciation(books, runTo(Date(2026, 3, 31)), {});
    // The price moves from 022000 to 022100 and the 4 000 depreciated so far from 082000 to
    // 082100. The expense already on 551000 stays there; only the card's account for it changes.
    ASSERT_TRUE(PREUCTUJ_MAJETEK(books, document, machine, "DOPRAVA"));
    using Lines = std::vector<std::pair<QString, Decimal>>;
    EXPECT_EQ(lines(document), (Lines{{"022000", -120000_d},
                                      {"022100", 120000_d},
                                      {"082000", 4000_d},
                                      {"082000", -4000_d},
                                      {"082100", -4000_d},
                                      {"551000", 4000_d}}));
    const Record moved = cardRow(machine);
    EXPECT_EQ(moved[ucmevi::ucetodp], "551100");
    EXPECT_EQ(netAcquisition(moved), 120000_d);
    EXPECT_EQ(accountingResidual(moved), 116000_d);

    // Even with the new group stored on the card, a second call must leave the document at six
    // lines and not move the values twice.
    Cursor cards = books.open(ucmevi::table, "doklad");
    ASSERT_TRUE(cards.seek(machine));
    cards.update({{ucmevi::kodm, "DOPRAVA"}});
    PREUCTUJ_MAJETEK(books, document, machine, "DOPRAVA");
    EXPECT_EQ(lines(document).size(), 6u);
}

TEST(AssetSelections, RangeGroupAndExclusion) {
    struct Case {
        AssetSelection selection;
        bool takes;
    };
    TestFirm firm;
    const Record card =
        firm.unit("UC")
            .open(ucmevi::table)
            .newRecord()
            .set({{ucmevi::doklad, DocumentNumber("MA0100000005")}, {ucmevi::kodm, "STROJE"}});
    const auto range = [](int from, int to) {
        return std::pair{DocumentNumber("MA", "01", from), DocumentNumber("MA", "01", to)};
    };
    // Both ends of a range belong to it, so 1 to 5 takes card 5. A range of numbers with a blank
    // serial part still restricts and takes nothing here. The group is trimmed and matched from
    // its start, so " STR " finds STROJE, and excludeGroup reverses that match.
    const Case cases[] = {
        {{}, true},
        {{.range = range(1, 5)}, true},
        {{.range = range(6, 9)}, false},
        {{.range = std::pair{DocumentNumber("MA01        "), DocumentNumber("MA01        ")}}, false},
        {{.group = " STR "}, true},
        {{.group = "STROJE", .excludeGroup = true}, false},
        {{.group = "DOP", .excludeGroup = true}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.selection.takes(card), c.takes) << c.selection.group.toStdString();
}

} // namespace
} // namespace tavelorn
