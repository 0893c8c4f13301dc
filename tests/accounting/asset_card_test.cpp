/*
 * Drives the asset card's window, and the accounting, tax and account-change runs that work on
 * cards, as a user would, then checks the boxes shown and the rows written. The fixture puts three
 * groups into unit UC and starts the main menu; cards live in unit MA, while groups, ledger lines
 * and tax history live in UC. Tests either save a card through the window or write it straight
 * into the table when the run after it is what matters. Rights, numbering settings and history
 * rows are put in place before the card is opened, because the expectations are about what the
 * opened window then shows.
 */
#include "accounting/module.h"
#include "core/writes/row_writes.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/uckodm.h"
#include "handles/uckohb.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "platform/formula/registry.h"
#include "support/editors_test.h"
#include "support/offered_rights.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

// Each test gets a fresh fixture, so the first card saved in a test is the sole row of the
// register. Several helpers below lean on that.
struct AssetCard : testing::Test {
    AssetCard() {
        // The groups must exist before a card names one, since the card takes its accounts and its
        // term from the group's row.
        Cursor groups = firm.unit("UC").open(uckodm::table);
        // The second value goes to typm, and it decides which settings pages a card of the group
        // opens: 1 opens accounting and tax, 2 accounting alone, 3 neither. All three groups get
        // the same 18 months and the same accounts, so differences between them in the tests come
        // from typm.
        for (const auto& [code, kind] : {std::pair{"STROJE", 1}, {"SOFTWARE", 2}, {"DROBNY", 3}})
            groups.insert({{uckodm::kodm, code},
                           {uckodm::popis, code},
                           {uckodm::typm, kind},
                           {uckodm::mesice, 18},
                           {uckodm::ucetpor, "022000"},
                           {uckodm::ucetopr, "082000"},
                           {uckodm::ucetodp, "551000"}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    /// A card of the group STROJE saved through the window; its number.
    DocumentNumber savedCard() {
        // The description stands outside the pages and is typed first; the group needs its page
        // brought up. TAB leaves the group's box, so the entry is finished before the save.
        newCard().type("popmaj", "Soustruh").page("Obecné informace").type("kodm", "STROJE").press("TAB");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        // The number is read back from the table, not from the window. top() takes the first card
        // in number order, which is the one just saved only while no card with a lower number
        // exists; a test with several cards must keep their numbers itself.
        Cursor cards = firm.unit("MA").open(ucmevi::table, "doklad");
        cards.top();
        return cards[ucmevi::doklad];
    }

    // Opens the card of the register's top row for reading, then switches it to editing. A window
    // still open from an earlier step has to be left first.
    User& editFirstCard() { return user.pickRow("doklady", 0).click("Detail").click("Opravit"); }

    // The menu path opens the register of assets, and its button a new card. Nothing is written
    // until the card is saved.
    User& newCard() { return user.choose("Účetnictví", "Majetek").click("Nový doklad"); }

    // Members are built in the order they are declared and destroyed in reverse, so the firm
    // exists before the user and outlives it. Keep this order.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    User user;
};

TEST_F(AssetCard, ANewCardTakesItsGroupsAccountsAndTermAndIsSavedOnceItHasGroupAndDescription) {
    // Both group and description are missing here, and the message asks for the group; the
    // description is asked for only once the group is filled.
    newCard().click("Uložit").sees("Vyberte účetní skupinu").click("OK");
    // The date of use is entered before the group, so choosing the group has a date to count from.
    // Its 18 months become 1 year and 6 months, and 15.10.2020 plus 18 months gives 15.04.2022.
    user.page("Účetní nastavení").type("datuved", "15.10.2020").press("TAB");
    user.page("Obecné informace").type("kodm", "STROJE").press("TAB");
    user.page("Účetní nastavení");
    EXPECT_EQ(user.text("mesice"), "6");
    EXPECT_EQ(user.text("roky"), "1");
    EXPECT_EQ(user.text("datuodp"), "15.04.2022");
    EXPECT_FALSE(user.isEnabled("dny"));
    user.click("Uložit").sees("Vyplňte popis majetku").click("OK");
    user.type("popmaj", "Soustruh").click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor cards = firm.unit("MA").open(ucmevi::table, "doklad");
    ASSERT_TRUE(cards.top());
    EXPECT_EQ(cards[ucmevi::popmaj], "Soustruh");
    EXPECT_EQ(cards[ucmevi::ucetopr], "082000");
    EXPECT_EQ(cards[ucmevi::datuodp], Date(2022, 4, 15));
    // A document number starts with the module and the unit, here MA and 01.
    EXPECT_TRUE(cards[ucmevi::doklad].text().startsWith("MA01"));
}

// In a unit that numbers its cards by hand, the function that CDOKLFCE names gives the number of a new one.
TEST_F(AssetCard, AHandNumberedCardTakesItsNumberFromTheFunctionThatCdoklfceNames) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("MA", "01"));
    units.update({{syjedn::autocislod, true}});
    // The routine ignores its argument and returns a fixed number that no counter would propose
    // for a first card, so finding 4711 in the box shows that the routine was called.
    registry().routine("CisloKarty", [](const QString&) { return 4711; });
    grantOffered(firm, "CDOKLFCE", QString("CisloKarty"), {"MA"});
    newCard();
    EXPECT_EQ(user.text("cislodokl"), "4711");
}

// A new firm's unit that numbers its cards by hand proposes the year's first number, and the next once a card
// has it.
TEST_F(AssetCard, AHandNumberedCardOfANewFirmIsProposedTheYearsFirstNumber) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("MA", "01"));
    units.update({{syjedn::autocislod, true}});
    newCard();
    // The proposal is the year followed by a four-digit counter: 2026 and 0001.
    EXPECT_EQ(user.text("cislodokl"), "20260001");
    user.type("popmaj", "Soustruh").page("Obecné informace").type("kodm", "STROJE").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    // The first card's window is closed and a new one opened, because the next number is expected
    // on a card opened after 20260001 has been saved.
    user.closeWindow();
    newCard();
    EXPECT_EQ(user.text("cislodokl"), "20260002");
}

// No window writes a monthly plan of tax depreciation: a card whose group has none may not take that method,
// under which it would claim nothing without a word.
TEST_F(AssetCard, TheMonthlyPlanMethodIsRefusedWithoutAPlanOfTheGroup) {
    newCard().type("popmaj", "Soustruh").page("Obecné informace").type("kodm", "STROJE").press("TAB");
    user.page("Daňové nastavení").pick("danzp", "Podle měsíčního plánu").type("dansk", "2").press("TAB");
    user.click("Uložit").sees("nemá měsíční plán odpisů").click("OK");
    // The table is looked at directly: a refused save must leave no row behind, not merely show a
    // message.
    Cursor cards = firm.unit("MA").open(ucmevi::table, "doklad");
    EXPECT_FALSE(cards.top()) << "nothing saved";
    // The window keeps what was typed after the refusal, so changing the method alone is enough
    // for the next save to pass.
    user.page("Daňové nastavení").pick("danzp", "Rovnoměrný");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    ASSERT_TRUE(cards.top());
    EXPECT_EQ(cards[ucmevi::danzp], "ROV");
}

TEST_F(AssetCard, TheEndDateGivesTheTermAndMayNotPrecedeTheUse) {
    newCard().page("Obecné informace").type("kodm", "STROJE").press("TAB");
    user.page("Účetní nastavení").pick("zpodp", "Rovnoměrně ze zůstatkové ceny");
    // The term is the difference of the two dates, the last day not added: 4 years from 15.03.2020
    // reach 15.03.2024, 11 months more reach 15.02.2025, and 27 days more reach 14.03.2025, as
    // February 2025 has 28 days.
    user.type("datuved", "15.03.2020").type("datuodp", "14.03.2025").press("TAB");
    EXPECT_EQ(user.text("roky"), "4");
    EXPECT_EQ(user.text("mesice"), "11");
    EXPECT_EQ(user.text("dny"), "27");
    user.type("datuodp", "14.03.2019").press("TAB").sees("Akci nelze provést").click("OK");
    // The refused date leaves the term as it was before.
    EXPECT_EQ(user.text("roky"), "4");
}

// One unsaved card is switched through the three groups, so the pages must follow each change of
// group and not just the first choice.
TEST_F(AssetCard, TheGroupsKindOpensTheSettingsPages) {
    struct Case {
        const char* group;
        bool accounting;
        bool tax;
    };
    newCard();
    for (const Case& c : {Case{"STROJE", true, true}, {"SOFTWARE", true, false}, {"DROBNY", false, false}}) {
        user.page("Obecné informace").type("kodm", c.group).press("TAB");
        user.page("Účetní nastavení");
        EXPECT_EQ(user.isEnabled("zpodp"), c.accounting) << c.group;
        user.page("Daňové nastavení");
        EXPECT_EQ(user.isEnabled("danzp"), c.tax) << c.group;
    }
    user.page("Účetní částky");
    // The last group of the loop, DROBNY, is still chosen here. The amount is closed because the
    // firm was given no right to edit amounts.
    EXPECT_FALSE(user.isEnabled("ucporobr"));
    EXPECT_EQ(user.text("uczust"), "0,00");
    // The pictures are taken only when the variable is set in the environment; an ordinary run
    // checks nothing less without them.
    if (qEnvironmentVariableIsSet("ASSET_PICTURES")) {
        user.picture(inRunFolder("asset_amounts.png"))
            .page("Obecné informace")
            .picture(inRunFolder("asset_general.png"));
        user.page("Daňové nastavení").picture(inRunFolder("asset_tax.png"));
        user.page("Účetní nastavení").picture(inRunFolder("asset_accounting.png"));
    }
}

TEST_F(AssetCard, TheTaxHistoryClosesTheSettingsUnlessTheUserMayChangeThem) {
    const DocumentNumber card = savedCard();
    // One row of tax history for the card, whatever its year, is enough to close the methods of
    // depreciation. The date of use stays open.
    firm.unit("UC").open(ucmdhi::table).insert({{ucmdhi::doklad, card}, {ucmdhi::rok, 2025}});
    editFirstCard().page("Daňové nastavení");
    EXPECT_FALSE(user.isEnabled("danzp"));
    user.page("Účetní nastavení");
    EXPECT_FALSE(user.isEnabled("zpodp"));
    EXPECT_TRUE(user.isEnabled("datuved"));
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");

    // The right is set between two openings of the card. It opens the tax method again, but the
    // accounting method stays closed even with it.
    firm.set("ZMENDANE", true, {"MA"});
    editFirstCard().page("Daňové nastavení");
    EXPECT_TRUE(user.isEnabled("danzp"));
    user.page("Účetní nastavení");
    EXPECT_FALSE(user.isEnabled("zpodp"));
}

TEST_F(AssetCard, ALedgerLineOnTheCardFixesItsGroup) {
    const DocumentNumber card = savedCard();
    editFirstCard();
    EXPECT_TRUE(user.page("Obecné informace").isEnabled("kodm"));
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    // The ledger line belongs to another document, UD0100000001, and refers to the card through
    // saldo alone. That reference is what closes the group's box.
    firm.unit("UC")
        .open(uckohb::table)
        .insert({{uckohb::doklad, DocumentNumber("UD0100000001")},
                 {uckohb::saldo, card},
                 {uckohb::ucetno, "022000"}});
    editFirstCard();
    EXPECT_FALSE(user.page("Obecné informace").isEnabled("kodm"));
}

TEST_F(AssetCard, ACopyKeepsTheSettingsButNoAmountsDatesOrNumber) {
    const DocumentNumber source = savedCard();
    Cursor cards = firm.unit("MA").open(ucmevi::table, "doklad");
    ASSERT_TRUE(cards.seek(source));
    // The source gets values that differ from an empty card's in fields of both sorts, otherwise a
    // copy that dropped or kept the wrong ones would look the same. The method and dansk must come
    // over; the amount, the date of use and the years must not.
    cards.update({{ucmevi::zpodp, "LIN"},
                  {ucmevi::ucporobr, 5000_d},
                  {ucmevi::datuved, Date(2026, 2, 1)},
                  {ucmevi::dansk, "2"},
                  {ucmevi::roky, 4}});
    user.start([&] { openNewDocument("MA", "01", {.source = source}); });
    EXPECT_EQ(user.text("popmaj"), "Soustruh");
    EXPECT_EQ(user.text("doklad"), "");
    user.page("Účetní nastavení");
    EXPECT_EQ(user.text("zpodp"), "Rovnoměrně ze zůstatkové ceny");
    EXPECT_EQ(user.text("datuved"), "");
    EXPECT_EQ(user.text("roky"), "0");
    EXPECT_EQ(user.page("Účetní částky").text("ucporobr"), "0,00");
    EXPECT_EQ(user.page("Daňové nastavení").text("dansk"), "2");
}

TEST_F(AssetCard, TheRunsAreReachedFromTheMenuAndWriteTheChosenCards) {
    Cursor cards = openHeaders(firm.unit("MA"));
    // The card is written without the window, with all that the two runs need. MainIns returns the
    // stored record, and the number it was given is taken from there.
    const DocumentNumber card = MainIns(cards,
                                        cards.newRecord().set({{ucmevi::popmaj, "Stroj"},
                                                               {ucmevi::kodm, "STROJE"},
                                                               {ucmevi::ucetopr, "082000"},
                                                               {ucmevi::ucetodp, "551000"},
                                                               {ucmevi::ucporobr, 120000_d},
                                                               {ucmevi::datuved, Date(2026, 1, 15)},
                                                               {ucmevi::datuodp, Date(2031, 1, 14)},
                                                               {ucmevi::zpodp, "LIN"},
                                                               {ucmevi::typodp, "M"},
                                                               {ucmevi::danzp, "ROV"},
                                                               {ucmevi::dansk, "2"},
                                                               {ucmevi::danupl, "PLN"}}),
                                        WriteContext(firm.unit("MA")))[ucmevi::doklad];
    // The first attempt is made without a unit for the accounting documents and must be refused;
    // the run goes ahead once the unit and the date are filled in.
    user.choose("Účetnictví", "Účetní odpisy majetku…").click("Provést");
    user.sees("Vyberte jednotku účetních dokladů").click("OK");
    user.type("udjednno", "01").press("TAB").type("dphdat", "31.03.2026").press("TAB").click("Provést");
    user.sees("Akce je dokončena").click("OK");
    Cursor lines = firm.unit("UC").open(uckohb::table, "saldo");
    Decimal expense;
    // Ledger lines are found by the card's number in saldo. Only those on the expense account are
    // added up, so the opposite side of the entry does not count.
    for (const Record& line : lines.startingWith(card))
        expense += line[uckohb::ucetno] == "551000" ? line[uckohb::castka] : Decimal();
    // From 15.01.2026 to 14.01.2031 are 60 months, so 120 000 gives 2 000 a month. Up to
    // 31.03.2026 that makes 4 000, for February and March: the month of putting into use bears
    // nothing.
    EXPECT_EQ(expense, 4000_d);

    user.choose("Účetnictví", "Daňové odpisy majetku…").type("dphdat", "31.12.2026").press("TAB");
    user.click("Provést").sees("Akce je dokončena").click("OK");
    Cursor history = firm.unit("UC").open(ucmdhi::table, "doklad");
    ASSERT_TRUE(history.seek(card));
    EXPECT_EQ(history[ucmdhi::dodp], 13200_d); // 11 % of 120 000 in the first year
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// After the group's acquisition account changed, the change of asset accounting moves every card of a
/// group with depreciation onto it, once.
TEST_F(AssetCard, TheChangeOfAccountingMovesTheCardsOfAChangedGroupOnce) {
    Cursor cards = openHeaders(firm.unit("MA"));
    std::vector<DocumentNumber> numbers;
    for (const char* group : {"STROJE", "DROBNY"})
        numbers.push_back(MainIns(cards,
                                  cards.newRecord().set({{ucmevi::popmaj, "Stroj"},
                                                         {ucmevi::kodm, group},
                                                         {ucmevi::ucetpor, "022000"},
                                                         {ucmevi::ucetopr, "082000"},
                                                         {ucmevi::ucetodp, "551000"},
                                                         {ucmevi::ucporobr, 120000_d},
                                                         {ucmevi::ucoprobr, -20000_d}}),
                                  WriteContext(firm.unit("MA")))[ucmevi::doklad]);
    // The group's account is changed after the cards were written, so they still carry 022000 and
    // the run has a difference to find.
    Cursor groups = firm.unit("UC").open(uckodm::table, "kodm");
    groups.seek("STROJE");
    groups.update({{uckodm::ucetpor, "022100"}});

    const auto change = [this] {
        user.choose("Účetnictví", "Změna účtování majetku…").type("udjednno", "01").press("TAB");
        user.click("Provést").sees("Akce je dokončena").click("OK");
    };
    change();
    Cursor lines = firm.unit("UC").open(uckohb::table, "saldo");
    QStringList moved;
    for (const Record& line : lines.startingWith(numbers[0]))
        moved << QString("%1 %2 %3")
                     .arg(line[uckohb::ucstr] ? "Dr" : "Cr", QString(line[uckohb::ucetno]),
                          line[uckohb::castka].toString(2));
    moved.sort();
    // The acquisition leaves 022000 and arrives on 022100. The accumulated depreciation goes off
    // and back onto 082000, with its negative sign on both sides, so that account's balance does
    // not change. The lines are sorted first, so their order in the ledger does not matter.
    EXPECT_EQ(moved, (QStringList{"Cr 022000 120000.00", "Cr 082000 -20000.00", "Dr 022100 120000.00",
                                  "Dr 082000 -20000.00"}));
    EXPECT_TRUE(lines.startingWith(numbers[1]).records().empty()) << "a group without depreciation";
    cards.seek(numbers[0]);
    EXPECT_EQ(cards[ucmevi::ucetpor], "022100");

    // The whole ledger is counted, not just this card's lines. After the first run the card
    // carries the same account as its group, so the second must add no line anywhere.
    const int before = firm.unit("UC").open(uckohb::table).rowCount();
    change();
    EXPECT_EQ(firm.unit("UC").open(uckohb::table).rowCount(), before);
}

// A card number is typed as it is written, in any case: the asset module's code and ten digits, and a group
// code of twelve characters; the range then picks the one card.
TEST_F(AssetCard, TheChangeOfAccountingTakesTheRangeAsACardNumberIsWritten) {
    Cursor cards = openHeaders(firm.unit("MA"));
    std::vector<DocumentNumber> numbers;
    // Both cards are of the same changed group, so the group filter alone would pick both and only
    // the range of numbers can tell them apart.
    for (int card = 0; card < 2; ++card)
        numbers.push_back(MainIns(cards,
                                  cards.newRecord().set({{ucmevi::popmaj, "Stroj"},
                                                         {ucmevi::kodm, "STROJE"},
                                                         {ucmevi::ucetpor, "022000"},
                                                         {ucmevi::ucetopr, "082000"},
                                                         {ucmevi::ucetodp, "551000"},
                                                         {ucmevi::ucporobr, 120000_d}}),
                                  WriteContext(firm.unit("MA")))[ucmevi::doklad]);
    Cursor groups = firm.unit("UC").open(uckodm::table, "kodm");
    groups.seek("STROJE");
    groups.update({{uckodm::ucetpor, "022100"}});

    const QString second = numbers[1].text();
    user.choose("Účetnictví", "Změna účtování majetku…").type("udjednno", "01").press("TAB");
    // The number is typed in lower case and must read back as it is stored. The same number at
    // both ends narrows the range to one card.
    user.check("iid").type("odid", second.toLower()).type("doid", second.toLower());
    EXPECT_EQ(user.text("odid"), second);
    EXPECT_EQ(user.text("doid"), second);
    // A thirteenth character is refused with a message; the right number is then typed again, so
    // that the run starts with a valid range.
    user.type("odid", second + "0").sees("Nejvyšší počet znaků je 12");
    user.type("odid", second);
    user.check("ikodm").type("kodm", "strojexxxxxxx").sees("Nejvyšší počet znaků je 12");
    user.type("kodm", "stroje");
    EXPECT_EQ(user.text("kodm"), "STROJE");
    user.click("Provést").sees("Akce je dokončena").click("OK");

    // The first card keeps 022000 although its group changed, because it lies outside the range;
    // the second moves to 022100.
    for (const auto& [card, account] : {std::pair{0, "022000"}, {1, "022100"}}) {
        cards.seek(numbers[card]);
        EXPECT_EQ(cards[ucmevi::ucetpor], account) << numbers[card].text().toStdString();
    }
}

} // namespace
} // namespace tavelorn
