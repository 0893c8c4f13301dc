/*
 * Drives the asset register window the way a user does, over three cards and the journal lines
 * that refer to them. The fixture writes the cards into unit MA and then opens the main menu; a
 * test adds journal lines in unit UD where it needs them, each tied to its card by the card's
 * document number. The tests then tick and fill parts of the filter and read back the grid, the
 * label of the selected card and the movement pages. The last test prints what the filter leaves
 * and searches the text of the PDF.
 */
#include "accounting/module.h"
#include "core/writes/row_writes.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "output/module.h"
#include "support/editors_test.h"
#include "support/pdf_text.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

/// The asset register of a unit with a lathe of the group DL, a drill of DLX and a van of DOPRAVA.
struct AssetRegister : testing::Test {
    // The order of these three calls matters: the cards are numbered and listed in it, so row 0 is
    // the lathe and row 2 the van for the tests that pick a row by its index.
    AssetRegister() {
        lathe = card("Soustruh", "DL", Date(2026, 2, 1));
        drill = card("Vrtačka", "DLX", Date(2026, 5, 1));
        van = card("Dodávka", "DOPRAVA", Date(2026, 8, 1));
        // The register opens with no part of its filter ticked.
        firm.set("DLEDATA", false, {"MA"});
        firm.set("DLEDOKLADU", false, {"MA"});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    // The caller passes no number. MainIns returns the stored record, and the number that the card
    // was given is read from it.
    DocumentNumber card(const QString& description, const QString& group, Date bought) const {
        Cursor cards = openHeaders(firm.unit("MA"));
        return MainIns(cards,
                       cards.newRecord().set(
                           {{ucmevi::popmaj, description}, {ucmevi::kodm, group}, {ucmevi::datpor, bought}}),
                       WriteContext(firm.unit("MA")))[ucmevi::doklad];
    }
    // Puts one journal line on account 022 under a document of its own. The header is inserted
    // first because the line carries its number. The field saldo holds the number of the asset
    // card, and by it the register finds the line; cause decides the page on which it appears.
    void line(const DocumentNumber& card, const QString& cause, Date date, bool cancelled = false) const {
        const Unit journal = firm.unit("UD");
        const DocumentNumber document = openHeaders(journal).insert(
            {{sypohb::mena, "Kč"}, {sypohb::phdat, date}}, WriteContext(journal))[sypohb::doklad];
        Record row = journal.open(uckohb::table)
                         .newRecord()
                         .set({{uckohb::doklad, document},
                               {uckohb::pricina, cause},
                               {uckohb::ucetno, "022"},
                               {uckohb::ucstr, true},
                               {uckohb::datum, date},
                               {uckohb::saldo, card},
                               {uckohb::zruseno, cancelled}});
        journal.open(uckohb::table).insert(row);
    }
    QStringList descriptions() { return user.column("doklady", "Popis majetku"); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting,
                   registerOutput}};
    User user;
    DocumentNumber lathe, drill, van;
};

// The lathe has one live line for each of the causes 1, 2, 3 and 5, one for each page. The
// cancelled line of cause 3 and the drill's line of cause 3 are there to be left out: if either
// were counted, the page Odpisy would show two rows instead of one.
TEST_F(AssetRegister, TheSelectedCardsLinesStandOnThePageOfTheirMovement) {
    line(lathe, "1", Date(2026, 2, 1));
    line(lathe, "2", Date(2026, 3, 31));
    line(lathe, "3", Date(2026, 3, 31));
    line(lathe, "5", Date(2026, 9, 30));
    line(lathe, "3", Date(2026, 4, 30), true);
    line(drill, "3", Date(2026, 6, 30));
    user.choose("Účetnictví", "Majetek").pickRow("doklady", 0);
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + lathe.text());
    for (const auto& [page, grid] : {std::pair{"Pořízení", "porizeni"}, std::pair{"Oprávky", "opravky"},
                                     std::pair{"Odpisy", "odpisy"}, std::pair{"Vyřazení", "vyrazeni"}}) {
        user.page(page);
        EXPECT_EQ(user.rows(grid).size(), 1u) << page;
    }
    // The page is read again after the selection moves, so rows kept from the lathe would show
    // here.
    user.pickRow("doklady", 2).page("Odpisy");
    EXPECT_TRUE(user.rows("odpisy").empty()) << "the van has no lines";
}

TEST_F(AssetRegister, CardsAreSelectedByNumberGroupAndAcquisitionDate) {
    user.choose("Účetnictví", "Majetek");
    EXPECT_EQ(user.text("icislo"), "Čísla majetku od");
    // The group is matched by its beginning: DL finds both DL and DLX, while DOPRAVA shares only
    // the first letter.
    user.click("Úč.skupina").type("partner", "DL").press("TAB");
    EXPECT_EQ(descriptions(), (QStringList{"Soustruh", "Vrtačka"}));
    // The second click on Úč.skupina unticks it. Otherwise the group DL would still hide the van,
    // which the range from April to December must show.
    user.click("Úč.skupina").click("Data pořízení od").type("oddata", "01.04.2026").press("TAB");
    user.type("dodata", "31.12.2026").press("TAB");
    EXPECT_EQ(descriptions(), (QStringList{"Vrtačka", "Dodávka"}));
    // The van was bought on 1 August, one day past this bound, so only the drill of 1 May is left.
    user.type("dodata", "31.07.2026").press("TAB");
    EXPECT_EQ(descriptions(), QStringList{"Vrtačka"});
    user.click("Data pořízení od").click("Čísla majetku od").type("odcisla", "0").type("docisla", "0");
    user.press("TAB");
    EXPECT_EQ(descriptions().size(), 3u) << "both bounds zero do not narrow the list";
}

// Worked by hand: the cards are numbered 20260001 (lathe), 20260002 (drill), 20260003 (van), and no document
// carries these numbers. From 20260002 with no upper bound: the drill and the van; 20260001 to 20260002: the
// lathe and the drill. A group that no card has empties the list, and with it the
// label's number and the page of the lathe's acquisition.
TEST_F(AssetRegister, ALowerNumberAloneKeepsEveryCardFromItAndAnEmptyListLinksNothing) {
    line(lathe, "1", Date(2026, 2, 1));
    user.choose("Účetnictví", "Majetek").click("Čísla majetku od");
    // A zero in the upper field means no upper bound. Taken as a number, it would leave no card at
    // all.
    user.type("odcisla", "20260002").type("docisla", "0").press("TAB");
    EXPECT_EQ(descriptions(), (QStringList{"Vrtačka", "Dodávka"}));
    user.type("odcisla", "20260001").type("docisla", "20260002").press("TAB");
    EXPECT_EQ(descriptions(), (QStringList{"Soustruh", "Vrtačka"}));
    user.pickRow("doklady", 0);
    // The page has to hold a row at this point, or finding it empty after the next filter would
    // prove nothing.
    EXPECT_EQ(user.rows("porizeni").size(), 1u);

    user.click("Úč.skupina").type("partner", "XYZ").press("TAB");
    EXPECT_TRUE(descriptions().isEmpty());
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu");
    EXPECT_TRUE(user.rows("porizeni").empty());
}

// Both menus are reached from the register: ESC leaves the code list, and the test goes on with
// the register's own button Akce.
TEST_F(AssetRegister, TheButtonsOfferTheCodeListsAndTheActions) {
    user.choose("Účetnictví", "Majetek").click("Číselníky / Akce").choose("Odpisové konstanty");
    EXPECT_EQ(user.title(), "Odpisové konstanty");
    user.press("ESC");
    user.click("Akce").choose("Změna účtování…");
    EXPECT_EQ(user.title(), "Změna účtování majetku");
}

// The report menu prints the cards that the register lists: here those of the groups that begin with DL.
// The lathe cost 120,000, is depreciated by 20,000 in the books and by 18,000 for tax, and 100,000 is left;
// the drill cost 30,000 and is new.
TEST_F(AssetRegister, TheReportMenuPrintsTheListedCards) {
    Cursor cards = openHeaders(firm.unit("MA"));
    // The totals expected below come from these figures: cost 120,000 + 30,000 = 150,000, and
    // value left 100,000 + 30,000 = 130,000. The depreciation in ucoprpoc is negative, and ucodp
    // takes the same amount with the opposite sign.
    for (const auto& [card, cost, depreciated, tax] :
         {std::tuple{lathe, 120000_d, -20000_d, 18000_d}, std::tuple{drill, 30000_d, 0_d, 0_d}}) {
        // The update writes to the row on which the cursor stands, so a failed seek has to end the
        // test first.
        ASSERT_TRUE(cards.seek(card));
        cards.update({{ucmevi::ucporpoc, cost},
                      {ucmevi::ucoprpoc, depreciated},
                      {ucmevi::ucodp, -depreciated},
                      {ucmevi::dodp, tax},
                      {ucmevi::misto, "Dílna"}});
    }
    const struct {
        QString report;
        QStringList texts;
    } reports[] = {
        {"Seznam majetku",
         {"Seznam majetku", "120 000,00", "20 000,00", "100 000,00", "150 000,00", "130 000,00"}},
        {"Inventurní soupis", {"Inventurní soupis majetku", "Dílna", "150 000,00", "Celkem karet: 2"}},
        {"Odpisy majetku", {"Odpisy majetku", "20 000,00", "18 000,00", "130 000,00"}},
    };
    user.choose("Účetnictví", "Majetek");
    user.click("Úč.skupina").type("partner", "DL").press("TAB");
    // The filter is set once, before the loop, and has to hold for all three reports while the
    // print window opens and closes over the register.
    for (const auto& each : reports) {
        SCOPED_TRACE(each.report.toStdString());
        user.click("Menu sestav").choose(each.report);
        EXPECT_EQ(user.title(), "Správce tisku");
        const QString file = firm.path() + "/" + each.report + ".pdf";
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        const QString printed = pdfText(file);
        for (const QString& text : each.texts + QStringList{"Soustruh", "Vrtačka"})
            EXPECT_TRUE(printed.contains(text)) << text.toStdString() << "\n" << printed.toStdString();
        EXPECT_FALSE(printed.contains("Dodávka")) << "the van is not listed";
        // Leaves a picture of the first page in the run folder to be looked at. The first three
        // letters of the report keep the names apart: ma_Sez, ma_Inv and ma_Odp. The test does not
        // depend on the result of the conversion.
        QProcess::execute("pdftoppm",
                          {"-png", "-r", "70", "-singlefile", file, inRunFolder("ma_" + each.report.left(3))});
    }
}

} // namespace
} // namespace tavelorn
