// The personalisation and mailing window at the card plant's order K2026-001: what the order's earlier
// entries add up to, the refused and warned values, the operations' letters in the good cards' code, what a
// save releases of the lines, and a records table that keeps the minutes in columns.

#include "card_plant.h"
#include "handles/skpzhb.h"
#include "handles/vypreb.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Rows are put straight into the tables by recorded and setLine, then the window is driven through
// user and the tables are read back by lines and codes. The tests write their earlier entries
// before they choose the order, because its sums are filled in on that choice.
struct PersonalisationMailingEdges : CardPlant {
    // PLAST stands at SD after the save that releases it, so the plant has to know that location.
    PersonalisationMailingEdges() { books.addLocation("SD"); }

    void openFromMenu() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvamailpers", "stkorvamailpers"}); });
    }
    // TAB leaves the field, and that is what brings up the order. A save empties the order, so
    // each further entry needs a new choice.
    void choose(const QString& serial) { user.type("vcislo", serial).press("TAB"); }

    /// A record of an earlier entry, as another shift or user left it.
    void recorded(const DocumentNumber& of, const QString& code, int quantity,
                  const Changes& more = {}) const {
        // Shift, people and day all differ from what a save in these tests writes (R, _SPRAVCE,
        // 02.03.2026), so a sum limited to the present user, shift or day would miss these rows.
        Changes row{{vypreb::doklad, of},
                    {vypreb::stav, code},
                    {vypreb::mnoz, Decimal(quantity)},
                    {vypreb::smena, "N"},
                    {vypreb::zodpoved, "NOVAK"},
                    {vypreb::zadaval, "NOVAK"},
                    {vypreb::datzada, Date(2026, 2, 27)}};
        // A field given in more stands in the row twice, the default first, so an override relies
        // on the changes being applied in order.
        row.insert(row.end(), more.begin(), more.end());
        books.unitOf(of).open(vypreb::table).insert(row);
    }

    /// Changes the stored line of the order with this code at this location.
    void setLine(const DocumentNumber& of, const QString& code, const QString& location,
                 const Changes& changes) const {
        Cursor lines = books.unitOf(of).open(skpzhb::table);
        // The line's key begins with the order's number, which keeps other orders' lines out. On a
        // miss the assertion leaves this helper before update could write to another row.
        ASSERT_TRUE(lines.locate([&](const Record& line) {
            return QString(line[skpzhb::cislopz]).startsWith(of.text()) &&
                   QString(line[skpzhb::kod]).trimmed() == code &&
                   QString(line[skpzhb::lokace]).trimmed() == location;
        }));
        lines.update(changes);
    }

    /// The order's lines as "code quantity permitted delivered outstanding blocked reserved location".
    QStringList lines(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of))
            rows << QStringList{QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(0),
                                line[skpzhb::mnpovo].toString(0),     line[skpzhb::dodano].toString(0),
                                line[skpzhb::mnobje].toString(0),     line[skpzhb::mnblok].toString(0),
                                line[skpzhb::mnreze].toString(0),     QString(line[skpzhb::lokace]).trimmed()}
                        .join(' ');
        return rows;
    }

    /// The codes of the order's records, in the order they were written.
    QStringList codes(const DocumentNumber& of) const {
        // A record reads like "PL-KART00000000 1 _SPRAVCE _SPRAVCE 02.03.2026 R"; sections 0 to 1
        // keep the code together with its quantity.
        QStringList found;
        for (const QString& row : records(of))
            found << row.section(' ', 0, 1);
        return found;
    }

    User user;
};

TEST_F(PersonalisationMailingEdges, TheSoFarFieldsAddUpEveryEarlierEntryOfTheOrderByItsCode) {
    // Two good cards' codes with different letters have to meet in one sum: 100 + 50 = 150.
    recorded(order, "PL-KARTM000000L", 100, {{vypreb::smena, "R"}});
    recorded(order, "PL-KART00000000", 50, {{vypreb::zodpoved, "_SPRAVCE"}});
    recorded(order, "PL-ODPADK", 3);
    recorded(order, "PL-ODPADO", 4);
    recorded(order, "PL-ODPADD", 5);
    recorded(order, "PL-ODPADP", 6);
    // This table has no columns for minutes, so they are the quantity of rows of their own: 12 + 3
    // = 15, shown as "15,000".
    recorded(order, "PL-DOBA", 12);
    recorded(order, "PL-DOBA", 3, {{vypreb::smena, "R"}});
    recorded(order, "PL-PRIPR", 7);
    // Counted by mistake, this row would raise the good cards from 150 to 1050; only codes
    // beginning with PL belong to the window.
    recorded(order, "VK-KART1", 900); // of the output check
    recorded(second, "PL-KART00000000", 999);
    recorded(second, "PL-ODPADK", 99);
    recorded(second, "PL-DOBA", 99);

    openFromMenu();
    choose("K2026-001");
    const std::pair<const char*, const char*> sums[]{
        {"sit1", "150"}, {"podp1", "3"},       {"podpo1", "4"},     {"podpd1", "5"},
        {"podpp1", "6"}, {"rezie1", "15,000"}, {"pripr1", "7,000"},
    };
    for (const auto& [field, sum] : sums) {
        EXPECT_EQ(user.text(field), sum) << field;
        EXPECT_TRUE(user.isReadOnly(field)) << field;
    }
    for (const char* field : {"sit0", "podp", "podpo", "podpd", "podpp", "rezie0", "pripr"})
        EXPECT_FALSE(user.isReadOnly(field)) << field;
    EXPECT_EQ(user.headers("polozky"), QStringList({"Kód", "Popis", "Množství"}));

    // The order is changed without closing the window, so the sums must be replaced, not added to:
    // 150 + 999 would show 1149, and the first order's 4 in podpo1 must give way to 0.
    choose("K2026-002");
    EXPECT_EQ(user.text("sit1"), "999") << "another order, its own sums";
    EXPECT_EQ(user.text("podpo1"), "0");
    EXPECT_EQ(user.text("pripr1"), "0,000");
}

TEST_F(PersonalisationMailingEdges, NegativeCountsNeedTheRightAndNegativeTimesAreRefusedToAll) {
    openFromMenu();
    choose("K2026-001");
    // After each refusal a 0 is typed, since the field cannot be left with the negative value and
    // the next one could not be reached.
    for (const char* field : {"sit0", "podpo", "podpd", "podpp"}) {
        user.type(field, "-2").press("TAB").sees("Množství musí být > 0.").click("OK");
        EXPECT_EQ(user.focus(), field) << "refused without the right";
        user.type(field, "0").press("TAB");
    }
    user.type("rezie0", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
    user.type("rezie0", "0").click("Zavřít");

    // The right is granted while the window is closed, and the window is then opened afresh.
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu();
    choose("K2026-001");
    // Four different amounts, so that a value saved under another field's code would show in the
    // records.
    const std::pair<const char*, const char*> warned[]{
        {"sit0", "-2"}, {"podpo", "-3"}, {"podpd", "-4"}, {"podpp", "-5"}};
    for (const auto& [field, value] : warned) {
        user.type(field, value).press("TAB").sees("Zadáváte množství < 0.").click("OK");
        EXPECT_NE(user.focus(), field) << "accepted with the right";
    }
    user.type("rezie0", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "rezie0") << "even with the right";
    user.type("rezie0", "0");
    user.pick("smena", "R").click("Uložit");
    // The order is that of the save, not of typing: PL-ODPADP comes before PL-ODPADD although
    // podpd was filled first. The minutes were set back to 0 and leave no row.
    EXPECT_THAT(codes(order),
                ElementsAre("PL-KART00000000 -2", "PL-ODPADO -3", "PL-ODPADP -5", "PL-ODPADD -4"))
        << "inserts before letters, each under its own code";
}

// After PL-KART the code has eight places, each holding its operation's letter or 0. Embossing
// alone gives 000E0000, the fourth place; pers and initcip have no place and change nothing.
TEST_F(PersonalisationMailingEdges, EachTickedOperationGivesItsLetterInItsPlace) {
    const struct {
        QStringList ticked;
        const char* code;
    } cases[]{
        {{}, "PL-KART00000000"},
        {{"pers", "initcip"}, "PL-KART00000000"},
        {{"emb"}, "PL-KART000E0000"},
        {{"tp1", "tpcmyk", "emb", "kodmp", "kodkcip", "kodbcip"}, "PL-KART0TCEPKB0"},
        {{"mail", "tp1", "tpcmyk", "emb", "kodmp", "kodkcip", "kodbcip", "laser", "pers", "initcip"},
         "PL-KARTMTCEPKBL"},
    };
    openFromMenu();
    int saved = 0;
    for (const auto& [ticked, code] : cases) {
        choose("K2026-001");
        // A click toggles the box, so each case depends on the save before it having cleared them
        // all: emb left ticked from the third case would be unticked in the fourth.
        for (const QString& box : ticked)
            user.click(box);
        user.type("sit0", "1").pick("smena", "R").click("Uložit");
        const QStringList written = records(order);
        // One row is added per save, as only sit0 is filled; the count makes sure that back() is
        // the row of this case and not of the last one.
        ASSERT_EQ(written.size(), ++saved) << code;
        EXPECT_EQ(written.back(), QString(code) + " 1 _SPRAVCE _SPRAVCE 02.03.2026 R") << ticked.join(',');
    }
    // The last case ticked all ten boxes, so each of them had something to clear.
    for (const char* box :
         {"mail", "tp1", "tpcmyk", "emb", "kodmp", "kodkcip", "kodbcip", "laser", "pers", "initcip"})
        EXPECT_FALSE(user.isChecked(box)) << box << " is cleared after the save";
}

// For PLAST, 50 ordered - 10 delivered - 20 permitted leaves 20 outstanding. The save moves these
// to permitted, 20 + 20 = 40, and brings outstanding, blocked and reserved to 0.
TEST_F(PersonalisationMailingEdges, ASaveOfNothingWithTheRightReleasesOnlyWhatIsOutstanding) {
    books.add(order, {{"KARTA", 5, 0, "S1"}});
    // Of 50 sheets, 10 delivered and 20 permitted: 20 outstanding, 5 of them blocked and 5 reserved.
    setLine(order, "PLAST", "01",
            {{skpzhb::dodano, 10},
             {skpzhb::mnpovo, 20},
             {skpzhb::mnobje, 20},
             {skpzhb::mnblok, 5},
             {skpzhb::mnreze, 5}});
    setLine(order, "KARTA", "S1", {{skpzhb::mnpovo, 5}, {skpzhb::mnobje, 0}}); // permitted already
    const QStringList before = lines(order);
    // Fixes the positions used below: PLAST first, the product second, the added KARTA third.
    ASSERT_EQ(before.size(), 3);
    firm.set("OPRVYRMN", true, {"VY"});

    openFromMenu();
    choose("K2026-001");
    ASSERT_EQ(user.rows("polozky").size(), 2) << "the product is not listed";
    // With the right, the missing good cards only bring a message; once it is confirmed the save
    // goes on and releases the lines. Without any quantity or minutes it writes no record.
    user.pick("smena", "R").click("Uložit").sees("Není zadán počet dobrých karet.").click("OK");
    EXPECT_THAT(records(order), ElementsAre()) << "nothing but 0 was entered";
    const QStringList after = lines(order);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], "PLAST 50 40 10 0 0 0 SD") << "the whole rest is permitted at SD";
    EXPECT_EQ(after[1], before[1]) << "the product stays as it was";
    EXPECT_EQ(after[2], before[2]) << "nothing outstanding, nothing written";
    // The emptied order number shows that the save ran to its end.
    EXPECT_EQ(user.text("doklad"), "");
}

// Both kinds of box hold eight characters: eight digits for a count, or four digits, the comma and
// three decimals for minutes. Hence 12345 is already too long for minutes.
TEST_F(PersonalisationMailingEdges, CountsTakeEightDigitsAndMinutesFourBeforeTheComma) {
    const struct {
        const char* box;
        const char* largest;
        const char* over;
    } cases[] = {
        {"sit0", "99999999", "123456789"},  {"podp", "99999999", "123456789"},
        {"podpo", "99999999", "123456789"}, {"podpd", "99999999", "123456789"},
        {"podpp", "99999999", "123456789"}, {"rezie0", "9999,999", "12345"},
        {"pripr", "9999,999", "12345"},
    };
    openFromMenu();
    choose("K2026-001");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box);
        user.retype(each.box, each.over).press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), each.box) << "one digit over is refused";
        // The refused number is still in the box, so it is selected first for the new one to
        // replace it.
        user.press("CTRL+A").type(each.largest).press("TAB");
        EXPECT_EQ(user.text(each.box), each.largest);
    }
}

/// An operation table brought over from an installation that keeps the minutes in columns.
struct PersonalisationMailingWithTimeColumns : PersonalisationMailingEdges {
    // The plant is already set up when this runs, so the existing table is altered: its definition
    // is taken, extended by the two columns and handed back. This must come before the window is
    // opened.
    PersonalisationMailingWithTimeColumns() {
        const Unit unit = books.unitOf(order);
        TableDefinition definition = firm.database().definition(unit.tableName(vypreb::table));
        for (const char* column : {"DOBA", "PRIPR"})
            definition.fields.push_back(FieldDefinition::parse(column, "N 8,3"));
        firm.database().alter(definition);
    }
    static Changes minutes(int processing, int preparation) {
        return {Change::named("DOBA", Value(Decimal(processing))),
                Change::named("PRIPR", Value(Decimal(preparation)))};
    }
    /// The order's rows as "code quantity processing+preparation".
    QStringList rows() const {
        QStringList written;
        // The table holds the rows of both orders; without this test the row of the second would
        // shift the positions that mid() relies on.
        for (const Record& row : books.unitOf(order).open(vypreb::table).all())
            if (row[vypreb::doklad] == order)
                written << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0) + " " +
                               row.value("DOBA").as<Decimal>().toString(0) + "+" +
                               row.value("PRIPR").as<Decimal>().toString(0);
        return written;
    }
};

// Processing is 20 + 4 + 0 = 24 and preparation 5 + 1 + 0 = 6. The VK row would make them 33 and
// 15, and the second order's row would add 70 to each.
TEST_F(PersonalisationMailingWithTimeColumns, TheGoodCardsCarryTheMinutesAndEveryPersonalisationRowCounts) {
    recorded(order, "PL-KART00000000", 100, minutes(20, 5));
    recorded(order, "PL-ODPADK", 2, minutes(4, 1));
    // With the columns present, the quantity of a PL-DOBA row is no longer minutes: reading it as
    // such would give 74 instead of 24.
    recorded(order, "PL-DOBA", 50, minutes(0, 0));
    recorded(order, "VK-KART1", 90, minutes(9, 9));
    recorded(second, "PL-KART00000000", 10, minutes(70, 70));
    openFromMenu();
    choose("K2026-001");
    EXPECT_EQ(user.text("rezie1"), "24,000") << "the minutes of the waste row count, a row's quantity not";
    EXPECT_EQ(user.text("pripr1"), "6,000");
    EXPECT_EQ(user.text("sit1"), "100");

    // Both rows come from one save, but the minutes are written only on the good cards' row; on
    // the waste row as well they would count twice in the next sum.
    user.type("sit0", "100").type("podp", "2").type("rezie0", "30").type("pripr", "6");
    user.pick("smena", "R").click("Uložit");
    const QStringList earlier = rows().mid(0, 4);
    EXPECT_EQ(rows().mid(4), QStringList({"PL-KART00000000 100 30+6", "PL-ODPADK 2 0+0"}))
        << "no rows of their own for the minutes";

    // The next save has no good cards, which needs the right to get past the message.
    firm.set("OPRVYRMN", true, {"VY"});
    choose("K2026-001");
    // The 24 minutes from before and the 30 just saved.
    EXPECT_EQ(user.text("rezie1"), "54,000");
    user.type("podp", "3").type("rezie0", "20").type("pripr", "2").pick("smena", "N").click("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    // Without a good cards' row the minutes go on the first row that the save writes, rather than be lost.
    EXPECT_EQ(rows().mid(6), QStringList({"PL-ODPADK 3 20+2"}));
    // The four rows recorded at the start must keep their quantities and minutes through both
    // saves.
    EXPECT_EQ(rows().mid(0, 4), earlier);
}

} // namespace
} // namespace tavelorn
