// The glue stock-taking as the storekeeper uses it from Sklad, Výroba karet, Nástroje skladu: which glues it
// lists, how a shortage is shared over the orders whose chips were glued, where the booking is dated and what
// its log keeps. Orders VY0100000001 (A) and VY0100000002 (B) are the sample's.

#include "cards/card_menu.h"
#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "sample_plant.h"
#include "support/box_widths.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GlueStockTaking : public SamplePlant {
protected:
    void open() {
        user.chooseByKeys(cardMenu({"Nástroje skladu", "Inventura lepidel"}));
        ASSERT_EQ(user.title(), "Inventura lepidel");
    }

    /// A number as a cell shows it, in Czech.
    static double number(QString shown) { return shown.remove(' ').replace(',', '.').toDouble(); }
    static QString inStart(const QString& name) { return QDir(startFolder()).filePath(name); }

    /// Items received at a location on a day, each at 100 a kilogram.
    void stockUp(const QString& location, const std::vector<std::pair<QString, Decimal>>& items,
                 Date day = Date(2026, 1, 2)) {
        std::vector<Line> received;
        for (const auto& [code, quantity] : items) {
            books->addItem(code, {{skcisl::popis, "Lepidlo " + code}, {skcisl::mjedn, "kg"}});
            received.push_back({code, quantity, 100, location});
        }
        books->on(day).write("FP", received, {.partner = "PLASTIKON"});
        books->on(Date(2026, 1, 20));
    }

    void chipCards(const QString& order, Date day, Decimal cards) const {
        books->unitOf(a)
            .open(vypreb::table)
            .insert({{vypreb::doklad, DocumentNumber(order)},
                     {vypreb::stav, "CI-KARTY"},
                     {vypreb::mnoz, cards},
                     {vypreb::datzada, day}});
    }

    void period(const QString& from, const QString& to, const QString& location) {
        user.retype("oddata", from).retype("dodata", to).retype("lokace", location).press("TAB");
    }
    void count(const QStringList& counted) {
        for (int row = 0; row < counted.size(); ++row)
            user.clickCell("bcmy", row, "Skutečnost").press("CTRL+A").type(counted[row]).press("ENTER");
    }

    /// The documents of the assembly module, in the order they were saved.
    std::vector<DocumentNumber> assemblies() const {
        std::vector<DocumentNumber> numbers;
        for (const Record& header : openHeaders(books->unit("JM")).all())
            if (header[sypohb::doklad].text().startsWith("JM"))
                numbers.push_back(header[sypohb::doklad]);
        return numbers;
    }
    /// A document's lines as "code quantity date", the assembly's product marked.
    QStringList lines(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& line : books->lines(document))
            rows << QString("%1 %2 %3%4")
                        .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(3),
                             czech::date(line[skpzhb::datusk]),
                             line.has("HLAV") && line[skpzhb::hlav] ? " výrobek" : "");
        return rows;
    }
    /// The lines of an order of a code as "code quantity unit-price total from>to date".
    QStringList writtenOff(const DocumentNumber& order, const QString& code) const {
        QStringList rows;
        for (const Record& line : books->lines(order))
            if (QString(line[skpzhb::kod]).trimmed() == code)
                rows << QString("%1 %2 %3 %4 %5>%6 %7")
                            .arg(code, line[skpzhb::mnoz].toString(3), line[skpzhb::djcena].toString(2),
                                 line[skpzhb::cena].toString(3), QString(line[skpzhb::lokace]).trimmed(),
                                 QString(line[skpzhb::cillok]).trimmed(), czech::date(line[skpzhb::datusk]));
        return rows;
    }
    QString audit() const {
        return fileExists(inStart("INVSTDAT.TXT")) ? readText(inStart("INVSTDAT.TXT")) : QString();
    }

    const DocumentNumber a{"VY0100000001"};
    const DocumentNumber b{"VY0100000002"};
};

TEST_F(GlueStockTaking, TheWindowStartsEmptyTakesATwoLetterLocationInUpperCaseAndEndsWithoutWriting) {
    open();
    for (const char* label : {"Rozpustit lepidla od data", "do data", "Skladová lokace"})
        user.sees(label);
    EXPECT_EQ(user.text("oddata").remove(QRegularExpression("[ ._/]")), "");
    EXPECT_EQ(user.text("dodata").remove(QRegularExpression("[ ._/]")), "");
    EXPECT_EQ(user.text("lokace"), "");
    EXPECT_THAT(user.headers("bcmy"), ElementsAre("Kód", "Popis", "Stav", "Skutečnost"));
    expectBoxesTakeTheirWidths(user, {{"lokace", 2, "ci", "CI"}});
    // P and S open menus of the main window; the buttons take letters of their own that open none.
    const AccessKeyList keys = user.accessKeys();
    const AccessKeyList menus = user.menuBarKeys();
    for (const char* button : {"Provést", "Skončit"}) {
        const auto key =
            std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.second == button; });
        ASSERT_NE(key, keys.end()) << button;
        EXPECT_THAT(menus, testing::Not(testing::Contains(testing::Key(key->first.toUpper())))) << button;
        EXPECT_THAT(menus, testing::Not(testing::Contains(testing::Key(key->first.toLower())))) << button;
    }
    user.pressAccessKey("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Inventura lepidel")));
    EXPECT_EQ(audit(), "") << "closing writes no log entry";
}

TEST_F(GlueStockTaking, EachCodeOfTheGlueFileIsAPrefixOfTheStockCodesListed) {
    // Stock at CI, every code received on 2 January: 04S-A 10, 05S 7, 06NL 3, 06SX 5.
    stockUp("CI", {{"04S-A", 10}, {"05S", 7}, {"06NL", 3}, {"06SX", 5}});
    const struct {
        const char* file; // nullptr: none
        std::vector<const char*> listed;
    } cases[] = {
        {nullptr, {"06NL"}},                 // without the file the glue is 06NL
        {"04S,06S,\r\n", {"04S-A", "06SX"}}, // a comma at the end adds no code
        {"06,06S\r\n", {"06NL", "06SX"}},    // 06SX begins with both codes, and is counted once
        {"04S\r\n06NL\r\n", {"04S-A"}},      // only the first line counts
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.file ? each.file : "no file");
        QFile::remove(inStart("CIPLEPIDLA.TXT"));
        if (each.file)
            appendText(inStart("CIPLEPIDLA.TXT"), each.file);
        open();
        period("01.01.2026", "20.01.2026", "CI");
        QStringList expected;
        for (const char* code : each.listed)
            expected << code;
        EXPECT_EQ(user.column("bcmy", "Kód"), expected);
        user.pressAccessKey("Skončit");
    }
}

TEST_F(GlueStockTaking, WithoutTheGlueFileTheCodesReadLastAreUsedAgain) {
    stockUp("CI", {{"04S-A", 10}, {"06NL", 3}});
    appendText(inStart("CIPLEPIDLA.TXT"), "04S\r\n");
    open();
    period("01.01.2026", "20.01.2026", "CI");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("04S-A"));
    ASSERT_TRUE(QFile::remove(inStart("CIPLEPIDLA.TXT")));
    user.retype("lokace", "CI").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("04S-A")) << "the codes read before, not 06NL";
}

TEST_F(GlueStockTaking, TheBookQuantityIsWhatCameInAndWentOutUpToTheToDate) {
    // 06NL: 10 in on 2.1., 4 out on 9.1., 5 in on 25.1. (after the period): 6 in the books on 20.1.
    // 06NX: 3 in and 3 out: nothing left, not listed. 06NY: at another location only. The glue is 06N.
    appendText(inStart("CIPLEPIDLA.TXT"), "06N\r\n");
    stockUp("CI", {{"06NL", 10}, {"06NX", 3}});
    books->changeUnit("FV", {{syjedn::dlvyd, true}});
    books->on(Date(2026, 1, 9)).write("FV", {{"06NL", 4, 150, "CI"}, {"06NX", 3, 150, "CI"}});
    books->on(Date(2026, 1, 20));
    books->on(Date(2026, 1, 25)).write("FP", {{"06NL", 5, 100, "CI"}}, {.partner = "PLASTIKON"});
    books->on(Date(2026, 1, 20));
    stockUp("01", {{"06NY", 8}});
    open();
    period("01.01.2026", "20.01.2026", "CI");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("06NL"));
    EXPECT_THAT(user.column("bcmy", "Popis"), ElementsAre("Lepidlo 06NL"));
    ASSERT_EQ(user.column("bcmy", "Stav").size(), 1);
    EXPECT_EQ(number(user.column("bcmy", "Stav")[0]), 6);
    ASSERT_EQ(user.column("bcmy", "Skutečnost").size(), 1);
    EXPECT_EQ(number(user.column("bcmy", "Skutečnost")[0]), 0) << "the counted quantity starts at 0";
    period("01.01.2026", "31.01.2026", "CI");
    EXPECT_EQ(number(user.column("bcmy", "Stav")[0]), 11);
}

TEST_F(GlueStockTaking, ALocationEnteredBeforeTheToDateListsNothingAndARebuildLosesTheCounts) {
    stockUp("CI", {{"06NL", 10}});
    open();
    user.retype("oddata", "01.01.2026").retype("lokace", "CI").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), IsEmpty()) << "every movement is after an empty date";
    period("01.01.2026", "20.01.2026", "CI");
    count({"4"});
    user.retype("lokace", "CI").press("TAB");
    ASSERT_EQ(user.column("bcmy", "Skutečnost").size(), 1);
    EXPECT_EQ(number(user.column("bcmy", "Skutečnost")[0]), 0);
}

TEST_F(GlueStockTaking, AGlueWithoutThinnersIsSharedByTheCardsOnTheDatesOfTheirRecords) {
    // 06NL: 10 in the books, 4 counted: 6 used. A glued 600 cards on 5.1., B 400 on 8.1.: A 3.6, B 2.4,
    // each at a unit price of 1, from CI to CI. Its assembly holds the glue alone: 10 in, 10 out.
    stockUp("CI", {{"06NL", 10}});
    chipCards(a.text(), Date(2026, 1, 5), 600);
    chipCards(b.text(), Date(2026, 1, 8), 400);
    open();
    period("01.01.2026", "20.01.2026", "CI");
    count({"4"});
    user.pressAccessKey("Provést");
    EXPECT_THAT(writtenOff(a, "06NL"), ElementsAre("06NL 3.600 1.00 3.600 CI>CI 05.01.2026"));
    EXPECT_THAT(writtenOff(b, "06NL"), ElementsAre("06NL 2.400 1.00 2.400 CI>CI 08.01.2026"));
    const std::vector<DocumentNumber> made = assemblies();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_THAT(lines(made[0]), ElementsAre("06NL 10.000 31.01.2026", "06NL 10.000 31.01.2026 výrobek"));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Inventura lepidel")));
}

TEST_F(GlueStockTaking, ARecordOfAMissingOrderCountsItsCardsButTakesNoShare) {
    // 6 used over 600 (A) + 500 (an order that is not there) + 400 (B) = 1500 cards: A 6 x 600 / 1500 = 2.4;
    // B takes (6 - 2.4) x 400 / 900 = 1.6; the 2 of the missing order are not written off.
    stockUp("CI", {{"06NL", 10}});
    chipCards(a.text(), Date(2026, 1, 5), 600);
    chipCards("VY0199999999", Date(2026, 1, 6), 500);
    chipCards(b.text(), Date(2026, 1, 8), 400);
    open();
    period("01.01.2026", "20.01.2026", "CI");
    count({"4"});
    user.pressAccessKey("Provést");
    EXPECT_THAT(writtenOff(a, "06NL"), ElementsAre("06NL 2.400 1.00 2.400 CI>CI 05.01.2026"));
    EXPECT_THAT(writtenOff(b, "06NL"), ElementsAre("06NL 1.600 1.00 1.600 CI>CI 08.01.2026"));
}

TEST_F(GlueStockTaking, AThinnerGoesIntoTheGluesByTheirCardsAndTheBookingIsDatedInTheMonthBefore) {
    // A chip record names no glue, so each glue is credited with all 400 cards (A's 300 and B's 100).
    // Thinner 06NA-RED: 3 in the books, 1 counted: 2 over 800 cards = 0.0025 a card, 1 into each glue. Both
    // glues counted as they stood, 10, each lacks the 1 it took: A is written off 0.75 of each, B 0.25. The
    // period 20.12.2025 to 10.1.2026 ends before the 16th of its second month: booked on 31.12.2025.
    appendText(inStart("CIPLEPIDLA.TXT"), "06NA,06NB\r\n");
    stockUp("CI", {{"06NA", 10}, {"06NA-RED", 3}, {"06NB", 10}}, Date(2025, 12, 1));
    chipCards(a.text(), Date(2025, 12, 22), 300);
    chipCards(b.text(), Date(2026, 1, 8), 100);
    open();
    period("20.12.2025", "10.01.2026", "CI");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("06NA", "06NA-RED", "06NB"));
    count({"10", "1", "10"});
    user.pressAccessKey("Provést");
    const std::vector<DocumentNumber> made = assemblies();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_THAT(lines(made[0]), ElementsAre("06NA 10.000 31.12.2025", "06NA-RED 1.000 31.12.2025",
                                            "06NA 11.000 31.12.2025 výrobek"));
    EXPECT_THAT(lines(made[1]), ElementsAre("06NB 10.000 31.12.2025", "06NA-RED 1.000 31.12.2025",
                                            "06NB 11.000 31.12.2025 výrobek"));
    for (const char* glue : {"06NA", "06NB"}) {
        EXPECT_THAT(writtenOff(a, glue), ElementsAre(QString(glue) + " 0.750 1.00 0.750 CI>CI 22.12.2025"));
        EXPECT_THAT(writtenOff(b, glue), ElementsAre(QString(glue) + " 0.250 1.00 0.250 CI>CI 08.01.2026"));
    }
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20));
}

TEST_F(GlueStockTaking, EachRunAppendsItsEntryToTheLog) {
    // Each entry: a line break, the user's name in 15 characters, the computer's date, the kind, the period
    // and the location, separated by single blanks.
    stockUp("CI", {{"06NL", 10}});
    const QString who = session().gaktjmeno.leftJustified(15, ' ');
    QString expected;
    for (const auto& [from, to] :
         {std::pair{"01.01.2026", "20.01.2026"}, std::pair{"02.01.2026", "19.01.2026"}}) {
        open();
        period(from, to, "CI");
        user.pressAccessKey("Provést");
        expected += "\r\n" + who + " 20.01.2026 ODPIS ČIPOVKA " + from + " " + to + " CI";
        EXPECT_EQ(audit(), expected);
    }
}

} // namespace
} // namespace tavelorn
