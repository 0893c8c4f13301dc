// The entries of the plant's two stock tools under Sklad, Výroba karet, Nástroje skladu: the ink dilution's
// codes, units, thinners and working location, and the overproduction issue's groups, job numbers, white
// cards and reason.

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "support/box_widths.h"
#include "support/driver/widget_search.h"

#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StockToolEntries : public SamplePlant {
protected:
    void open(const QString& row) { user.chooseByKeys(cardMenu({"Nástroje skladu", row})); }

    /// Gives the firm a text setting of VY, as the administrator would.
    void setting(const QString& name, const QString& text) const {
        const Value given(text);
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, "VY"},
                     {sypris::typ, QString(QChar(char(given.type())))},
                     {sypris::pravo, name},
                     {sypris::val, given.toDisplay()}});
    }

    /// Items in kilograms of a commodity, so many of each received at a location.
    void stockUp(const QString& location, const QString& commodity,
                 const std::vector<std::pair<QString, Decimal>>& items) {
        std::vector<Line> received;
        for (const auto& [code, quantity] : items) {
            books->addItem(
                code,
                {{skcisl::popis, "Materiál " + code}, {skcisl::mjedn, "kg"}, {skcisl::komodita, commodity}});
            received.push_back({code, quantity, 100, location});
        }
        books->write("FP", received, {.partner = "PLASTIKON"});
    }

    /// The documents of a module's first unit saved since the test began.
    std::vector<DocumentNumber> documents(const QString& module) const {
        std::vector<DocumentNumber> numbers;
        for (const Record& header : openHeaders(books->unit(module)).all()) {
            const DocumentNumber number = header[sypohb::doklad];
            if (number.text().startsWith(module) && !before.contains(number.text()))
                numbers.push_back(number);
        }
        return numbers;
    }

    /// A document's lines as "code quantity location", the assembly's product marked, and with `described`
    /// the line's description after them.
    QStringList lines(const DocumentNumber& document, bool described = false) const {
        QStringList rows;
        for (const Record& line : books->lines(document))
            rows << QString("%1 %2 %3%4%5")
                        .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(3),
                             QString(line[skpzhb::lokace]).trimmed(),
                             line.has("HLAV") && line[skpzhb::hlav] ? " výrobek" : "",
                             described ? " " + QString(line[skpzhb::popis]).trimmed() : QString());
        return rows;
    }

    /// The serial-number rows of a document as "serial number quantity".
    QStringList serials(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& row : books->unitOf(document).open(skschb::table).all())
            if (QString(row[skschb::cislopz]).startsWith(document.text()))
                rows << QString(row[skschb::scislo]).trimmed() + " " + row[skschb::mnoz].toString(0);
        return rows;
    }

    QStringList existing(const QString& module) const {
        QStringList numbers;
        for (const Record& header : openHeaders(books->unit(module)).all())
            numbers << header[sypohb::doklad].text();
        return numbers;
    }

    const QStringList before = existing("JM") + existing("ID");
};

// Worked by hand: 77S-BILA (10 kg) diluted from 4 to 5.25 with three thinners, the second typed with 0 kg:
// the assembly issues the ink's 4, then each thinner in its row's order, the zero one too, and receives 5.25
// of the ink. Codes are taken in upper case; the ink's two units and each thinner's description and unit come
// from the item list.
TEST_F(StockToolEntries, ADilutionIssuesEveryThinnerRowWithACodeInItsOrderEvenAtZero) {
    stockUp("01", "SITOBARVA", {{"77S-BILA", 10}, {"77S-RED", 5}, {"77S-RED2", 5}, {"77S-RED3", 5}});
    open("Ředění barev");
    user.type("barva", "77s-bila").press("TAB");
    EXPECT_EQ(user.text("barva"), "77S-BILA");
    EXPECT_EQ(user.text("barvapopis"), "Materiál 77S-BILA");
    EXPECT_EQ(user.text("barvamj1"), "kg");
    EXPECT_EQ(user.text("barvamj2"), "kg");
    EXPECT_EQ(user.text("barvamn1"), "0,000") << "the quantities start at 0";
    user.retype("barvamn1", "4").retype("barvamn2", "5,25");
    user.retype("red1", "77S-RED").press("TAB");
    EXPECT_EQ(user.text("red1popis"), "Materiál 77S-RED");
    EXPECT_EQ(user.text("red1mj"), "kg");
    user.retype("red1mn", "1");
    user.retype("red2", "77s-red2").press("TAB");
    EXPECT_EQ(user.text("red2"), "77S-RED2");
    user.retype("red2mn", "0");
    user.retype("red3", "77S-RED3").press("TAB").retype("red3mn", "0,25").press("TAB");
    user.click("Uložit");

    const std::vector<DocumentNumber> made = documents("JM");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_THAT(lines(made[0]), ElementsAre("77S-BILA 4.000 01", "77S-RED 1.000 01", "77S-RED2 0.000 01",
                                            "77S-RED3 0.250 01", "77S-BILA 5.250 01 výrobek"))
        << "5.25 is not checked against 4 + 1 + 0 + 0.25";
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Ředění barev")));
}

// Worked by hand: with DEFLOKACE of VY "SI" the dilution works at SI: both the ink's lines and the thinner's
// stand there.
TEST_F(StockToolEntries, ADilutionWorksAtTheProductionsDefaultLocation) {
    setting("DEFLOKACE", "SI");
    stockUp("SI", "SITOBARVA", {{"77S-CERNA", 6}, {"77S-RED", 2}});
    open("Ředění barev");
    user.type("barva", "77S-CERNA").press("TAB").retype("barvamn1", "2").retype("barvamn2", "2,5");
    user.retype("red1", "77S-RED").press("TAB").retype("red1mn", "0,5").press("TAB").click("Uložit");
    const std::vector<DocumentNumber> made = documents("JM");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_THAT(lines(made[0]),
                ElementsAre("77S-CERNA 2.000 SI", "77S-RED 0.500 SI", "77S-CERNA 2.500 SI výrobek"));
}

// Worked by hand: 77S-C is no item; leaving it opens the screen inks' list "Číselník zboží" at it, which
// leaves out 77S-CA (a plastic) and offers 77S-CERNA first; taken, it stands in the field, the user still in
// it. The codes take 15 characters in upper case. "Zavřít" writes nothing.
TEST_F(StockToolEntries, AnUnknownInkCodeBringsTheScreenInksListAndZavritWritesNothing) {
    stockUp("01", "PLAST", {{"77S-CA", 1}});
    stockUp("01", "SITOBARVA", {{"77S-CERNA", 6}, {"77S-BILA-MATNA1", 3}, {"77S-RED-RYCHLE1", 3}});
    open("Ředění barev");
    expectBoxesTakeTheirWidths(user, {{"barva", 15, "77s-bila-matna1", "77S-BILA-MATNA1"},
                                      {"red1", 15, "77s-red-rychle1", "77S-RED-RYCHLE1"}});
    user.retype("barva", "77S-C").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.click("Vybrat");
    EXPECT_EQ(user.title(), "Ředění barev");
    EXPECT_EQ(user.text("barva"), "77S-CERNA");
    EXPECT_EQ(user.focus(), "barva");
    user.press("TAB");
    EXPECT_EQ(user.text("barvapopis"), "Materiál 77S-CERNA");
    user.retype("barvamn1", "2").retype("barvamn2", "3");
    user.click("Zavřít");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Ředění barev")));
    EXPECT_THAT(documents("JM"), IsEmpty());
}

// Worked by hand: overproduction II AA-DRUHA (12) at 01, the club's own cards KLUB-7 (8) at ZK and 40 white
// cards KARTA-BILA-2026 at 01 (and 15 at 02, not counted). An empty job number of group II left fills with
// the group's first serial number at 01 and its state; a job not found shows 0 and keeps what was typed.
// The issue writes, in the groups' order, II 5 at 01 "Nadprodukce II" under AA-DRUHA, the customer cards 3 at
// ZK "Zákaznické karty" under KLUB-7 and 4 white cards at 01 "Bílé karty" with no serial number, for
// KORVADINE.
TEST_F(StockToolEntries, AnIssueTakesEachGroupFromItsOwnItemAndLocation) {
    books->write("FP", {{"NADPRODUKCEII", 12, 6, "01", QStringList(12, "AA-DRUHA")}},
                 {.partner = "PLASTIKON"});
    books->write("FP", {{"ZAKKARTY", 8, 0, "ZK", QStringList(8, "KLUB-7")}}, {.partner = "PLASTIKON"});
    stockUp("01", "KARTY", {{"KARTA-BILA-2026", 40}});
    books->write("FP", {{"KARTA-BILA-2026", 15, 100, "02"}}, {.partner = "PLASTIKON"});
    open("Výdej z nadprodukce");
    EXPECT_EQ(user.title(), "Výdej z nadprodukce");

    user.type("zakz1", "nic-takoveho").press("TAB");
    EXPECT_EQ(user.text("zakz1"), "NIC-TAKOVEHO") << "job numbers in upper case";
    EXPECT_EQ(user.text("stavz1"), "0");
    user.tabTo("zakii1").press("TAB");
    EXPECT_EQ(user.text("zakII1"), "AA-DRUHA");
    EXPECT_EQ(user.text("stavII1"), "12");
    user.type("vydII1", "5").press("TAB");
    user.retype("zakz1", "KLUB").press("TAB");
    EXPECT_EQ(user.text("zakz1"), "KLUB-7");
    EXPECT_EQ(user.text("stavz1"), "8");
    user.type("vydz1", "9").press("TAB").sees("Je možno vydat pouze množství k dispozici").click("OK");
    EXPECT_EQ(user.focus(), "vydz1");
    user.retype("vydz1", "3").press("TAB");
    expectBoxesTakeTheirWidths(user, {{"bk", 15, "karta-bila-2026", "KARTA-BILA-2026"}});
    EXPECT_EQ(user.text("stavbk"), "40");
    user.type("vydbk", "4").press("TAB");
    const QString reason = QString("Vzorky pro veletrh, ").repeated(8).left(149) + ".";
    expectBoxesTakeTheirWidths(user, {{"popis", 150, reason}});
    user.click("Uložit");

    const std::vector<DocumentNumber> issues = documents("ID");
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(QString(books->header(issues[0])[sypohb::prkod]).trimmed(), "KORVADINE");
    EXPECT_EQ(QString(books->header(issues[0])[sypohb::popis]).trimmed(), reason);
    EXPECT_THAT(lines(issues[0], true),
                ElementsAre("NADPRODUKCEII 5.000 01 Nadprodukce II", "ZAKKARTY 3.000 ZK Zákaznické karty",
                            "KARTA-BILA-2026 4.000 01 Bílé karty"));
    EXPECT_THAT(serials(issues[0]), ElementsAre("AA-DRUHA 5", "KLUB-7 3"));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výdej z nadprodukce")));
}

// Worked by hand: a white-card code that is no item brings the cards' list (commodity KARTY) and keeps the
// user in the field; "Zavřít" then closes the window and writes nothing.
TEST_F(StockToolEntries, AnUnknownWhiteCardCodeBringsTheCardsListAndZavritWritesNothing) {
    stockUp("01", "PLAST", {{"77K-A", 1}});
    stockUp("01", "KARTY", {{"77K-BILA", 20}});
    open("Výdej z nadprodukce");
    user.type("bk", "77K-").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.click("Vybrat");
    EXPECT_EQ(user.text("bk"), "77K-BILA") << "the plastic is not offered";
    EXPECT_EQ(user.focus(), "bk");
    user.press("TAB");
    EXPECT_EQ(user.text("stavbk"), "20");
    user.type("vydbk", "2").press("TAB").type("popis", "Vzorky").click("Zavřít");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výdej z nadprodukce")));
    EXPECT_THAT(documents("ID"), IsEmpty());
}

// Worked by hand: the dilution's quantities take 999999,999 (mask 999999.999) and refuse 1000000 with the
// number boxes' notice, keeping the user in the field; 0 is taken.
TEST_F(StockToolEntries, TheDilutionsQuantitiesTakeTheirMasksLargestValue) {
    open("Ředění barev");
    for (const char* field : {"barvamn1", "barvamn2", "red1mn", "red3mn"}) {
        user.retype(field, "1000000").press("TAB").sees("Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), field);
        user.retype(field, "999999,999").press("TAB");
        EXPECT_EQ(user.text(field).remove(' '), "999999,999") << field;
        user.retype(field, "0").press("TAB");
        EXPECT_EQ(user.text(field), "0,000") << field;
    }
}

// Worked by hand: the dilution names its ink, thinners and quantities and refuses a negative quantity in each
// with "Množství musí být > 0.", keeping the user in it. The overproduction issue names its groups; an issue
// typed before its job is held against the state 0 beside it and refused, and a negative one is refused with
// the issue's own words.
TEST_F(StockToolEntries, BothToolsNameTheirFieldsAndRefuseANegativeQuantity) {
    open("Ředění barev");
    for (const char* caption : {"Ředěná barva:", "Ředící příměsy:", "původní množství", "nové množství"})
        user.sees(caption);
    for (const char* field : {"barvamn1", "barvamn2", "red1mn", "red2mn", "red3mn"}) {
        SCOPED_TRACE(field);
        user.retype(field, "-1").press("TAB").sees("Množství musí být > 0.").sees("Chyba").click("OK");
        EXPECT_EQ(user.focus(), field);
        user.press("CTRL+A").type("0").press("TAB");
    }
    user.click("Zavřít");

    open("Výdej z nadprodukce");
    for (const char* caption : {"Nadprodukce I.", "Nadprodukce II.", "Zákaznické karty", "Bílé karty",
                                "Číslo zakázky", "Stav", "Kód", "Důvod"})
        user.sees(caption);
    // Each group's issue column is headed "Výdej", a word that the window's title holds too.
    EXPECT_THAT(allTexts(reachableWindows().first()), testing::Contains("Výdej"));
    // The window opens in the first job, which the sample fills on leaving; the second row's job is never
    // entered.
    user.type("vydI2", "2").press("TAB").sees("Je možno vydat pouze množství k dispozici").sees("Chyba");
    user.click("OK");
    EXPECT_EQ(user.focus().toLower(), "vydi2");
    user.press("CTRL+A").type("0").press("TAB");
    user.type("vydII1", "-1").press("TAB").sees("Množství musí být>0").sees("Chyba").click("OK");
    EXPECT_EQ(user.focus().toLower(), "vydii1");
    user.press("CTRL+A").type("0").press("TAB");
    user.click("Zavřít");
    EXPECT_THAT(documents("ID"), IsEmpty());
}

} // namespace
} // namespace tavelorn
