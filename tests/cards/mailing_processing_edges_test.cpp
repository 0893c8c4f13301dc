// The processing of the mailings of project P100 issued on 19 January 2026 (two orders, A and B, of 100
// mailings each: 100 envelopes and 200 letters for A, 100 envelopes for B), an order of P100 issued on the
// 20th, and the users _SPRAVCE and NOVAK of the firm.

#include "cards/card_menu.h"
#include "sample_plant.h"

#include "cards/mailing/mailing_orders.h"
#include "core/writes/write_context.h"
#include "handles/skkomp.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "platform/tables/database.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MailingProcessingEdges : public SamplePlant {
protected:
    MailingProcessingEdges() {
        for (const QString code : {"MAIL-A", "MAIL-B", "OBALKA-C5", "DOPIS-A4"})
            books->addItem(code);
        received = books->write("OP", {{"MAIL-A", 10, 5}, {"MAIL-B", 20, 5}},
                                {.partner = "SPORHRADEC", .fields = {{sypohb::projekt, "P100"}}});
        books->change(received, {0, 1},
                      [](Record& row, int line) { row.set(skpzhb::zeme, line == 0 ? "A" : "B"); });
        Cursor components = books->unitOf(received).open(skkomp::table);
        const auto component = [&](int line, int detno, const QString& kod, int perPiece) {
            Record row = components.newRecord();
            row.set({{skkomp::cislopz, itemKey(line)},
                     {skkomp::detno, detno},
                     {skkomp::typ, "SK"},
                     {skkomp::kod, kod},
                     {skkomp::mnoz, perPiece}});
            components.insert(row);
        };
        component(0, 1, "OBALKA-C5", 1);
        component(0, 2, "DOPIS-A4", 2);
        component(1, 1, "OBALKA-C5", 1);
        for (int line : {0, 1, 0}) {
            const std::optional<DocumentNumber> made = makeMailingOrder(
                session().firm(),
                {.type = {itemKey(line), line == 0 ? "MAIL-A" : "MAIL-B", "Mailing", line == 0 ? "A" : "B"},
                 .quantity = 100,
                 .project = "P100",
                 .materials = mailingMaterials(books->unitOf(received), itemKey(line), 100)});
            EXPECT_TRUE(made);
            if (made)
                orders.push_back(*made);
        }
        // The first two were issued the day before, the third today.
        for (int at : {0, 1})
            books->changeHeader(orders.at(at), {{sypohb::vystdat, Date(2026, 1, 19)}});
        openTable(sylusk::table).insert({{sylusk::jmeno, "NOVAK"}, {sylusk::fino, session().gfino}});
    }

    QString itemKey(int line) const { return books->lines(received)[line][skpzhb::cislopz]; }
    void open() {
        user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Zpracování mailingu"}));
        user.retype("datum", "19.01.2026").press("TAB");
        user.type("projekt", "P100").press("TAB");
    }
    void cell(int row, const QString& column, const QString& value) {
        user.clickCell("polozky", row, column).press("CTRL+A").type(value);
    }
    /// The order's records as "code quantity person user date shift".
    QStringList written(int at) const { return records(orders.at(at)); }

    DocumentNumber received;
    std::vector<DocumentNumber> orders;
};

TEST_F(MailingProcessingEdges, TheListHasItsColumnsAndOnlyTheOrdersOfTheDate) {
    open();
    EXPECT_THAT(user.headers("polozky"),
                ElementsAre("Doklad", "S/N", "Doba zpracování", "Doba přípravy", "Směna", "Dobré karty",
                            "Zničené karty", "Mailing", "Zničené obálky", "Zničení dopisy", "Zničené příbaly",
                            "Personalizace", "TP jednobarevný", "TP CMYK", "Embosing", "Kód. MP",
                            "Kód kont.čipů", "Kód bezkont.čipů", "Laser tisk", "Zodpovídá"));
    EXPECT_THAT(user.column("polozky", "Doklad"), ElementsAre(orders[0].text(), orders[1].text()));
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("P100 A", "P100 B"));
    user.retype("datum", "20.01.2026").press("TAB");
    EXPECT_THAT(user.column("polozky", "Doklad"), ElementsAre(orders[2].text()))
        << "the list follows the date";
    user.click("Zavřít");
}

// Every operation ticked gives PL-KARTMTCEPKBL; personalisation is written nowhere. The records are dated by
// the computer (20 January), not by the window's date, booked for NOVAK and by the logged-in user, in the
// order good cards, destroyed cards, envelopes, inserts, letters, minutes.
TEST_F(MailingProcessingEdges, EveryOperationTickedIsNamedInTheCodeAndEveryWasteRecorded) {
    open();
    cell(0, "Dobré karty", "500");
    cell(0, "Zničené karty", "4");
    cell(0, "Zničené obálky", "2");
    cell(0, "Zničení dopisy", "3");
    cell(0, "Zničené příbaly", "1");
    cell(0, "Doba zpracování", "45");
    cell(0, "Doba přípravy", "5");
    for (const char* flag : {"Mailing", "Personalizace", "TP jednobarevný", "TP CMYK", "Embosing", "Kód. MP",
                             "Kód kont.čipů", "Kód bezkont.čipů", "Laser tisk"})
        user.clickCell("polozky", 0, flag);
    user.clickCell("polozky", 0, "Směna").type("O");
    user.clickCell("polozky", 0, "Zodpovídá").type("NOVAK");
    user.clickCell("polozky", 0, "Doklad");
    EXPECT_THAT(user.column("polozky", "Zodpovídá"), ElementsAre("NOVAK", "NOVAK")) << "filled down";
    user.pressAccessKey("Uložit")
        .sees("U S/N P100 B není zadán počet dobrých karet.\nChcete pokračovat?")
        .click("OK");
    const QString by = " NOVAK " + session().gaktjmeno + " 20.01.2026 O";
    EXPECT_THAT(written(0),
                ElementsAre("PL-KARTMTCEPKBL 500" + by, "PL-ODPADK 4" + by, "PL-ODPADO 2" + by,
                            "PL-ODPADP 1" + by, "PL-ODPADD 3" + by, "PL-DOBA 45" + by, "PL-PRIPR 5" + by));
    EXPECT_THAT(written(1), IsEmpty());
    EXPECT_NE(user.title(), "Zpracování mailingu") << "the window closes after the save";
}

// Two rows without good cards: the first is asked about and answered Cancel, the second is only told.
TEST_F(MailingProcessingEdges, AfterARefusalTheNextRowWithoutCardsIsOnlyTold) {
    open();
    user.pressAccessKey("Uložit").sees("U S/N P100 A není zadán počet dobrých karet.\nChcete pokračovat?");
    EXPECT_EQ(user.title(), "Dotaz");
    user.click("Zrušit");
    user.sees("U S/N P100 B není zadán počet dobrých karet.");
    EXPECT_EQ(user.title(), "Informace");
    user.click("OK");
    EXPECT_EQ(user.title(), "Zpracování mailingu") << "a refusal keeps the window";
    EXPECT_THAT(written(0), IsEmpty());
    // Good cards without a shift.
    cell(0, "Dobré karty", "10");
    cell(1, "Dobré karty", "20");
    // Each row with cards is checked: two boxes.
    for (int row = 0; row < 2; ++row) {
        if (row == 0)
            user.pressAccessKey("Uložit");
        user.sees("U naplněných položek je třeba zadat typ směny.");
        EXPECT_EQ(user.title(), "Chyba");
        user.click("OK");
    }
    EXPECT_THAT(written(0), IsEmpty());
    EXPECT_THAT(written(1), IsEmpty());
    user.click("Zavřít");
}

TEST_F(MailingProcessingEdges, WithoutAProjectOrADateNothingIsSaved) {
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Zpracování mailingu"}));
    user.pressAccessKey("Uložit").sees("Je třeba vybrat konkrétní projekt.");
    EXPECT_EQ(user.title(), "Chyba");
    user.click("OK");
    user.type("projekt", "P100").press("TAB");
    user.click("datum").press("CTRL+A").press("DELETE").press("TAB");
    EXPECT_EQ(user.text("datum").remove(' ').remove('.'), "") << user.notice().toStdString();
    user.pressAccessKey("Uložit").sees("Je třeba vybrat konkrétní datum.").click("OK");
    EXPECT_EQ(user.title(), "Zpracování mailingu");
    user.click("Zavřít");
}

// A shift chosen in the second row fills the empty ones; R chosen later in the first changes only the first.
TEST_F(MailingProcessingEdges, AShiftIsFilledDownOnlyIntoEmptyRows) {
    open();
    user.clickCell("polozky", 1, "Směna").type("N");
    user.clickCell("polozky", 0, "Doklad");
    EXPECT_THAT(user.column("polozky", "Směna"), ElementsAre("N", "N"));
    user.clickCell("polozky", 0, "Směna").type("R");
    user.clickCell("polozky", 1, "Doklad");
    EXPECT_THAT(user.column("polozky", "Směna"), ElementsAre("R", "N"));
    user.click("Zavřít");
}

// Envelopes: 100 ordered, 30 delivered, 70 permitted: nothing outstanding, left as it is. Letters: 200
// ordered, 30 delivered, 20 permitted: 150 outstanding, permitted 170 at SD.
TEST_F(MailingProcessingEdges, OnlyAnItemWithSomethingOutstandingIsReleased) {
    Cursor items = books->unitOf(orders[0]).open(skpzhb::table);
    for (const Record& line : books->lines(orders[0])) {
        if (line[skpzhb::hlav])
            continue;
        const bool envelopes = QString(line[skpzhb::kod]).trimmed() == "OBALKA-C5";
        const QString key = line[skpzhb::cislopz];
        ASSERT_TRUE(items.locate([&](const Record& row) { return row[skpzhb::cislopz] == key; }));
        items.update({{skpzhb::dodano, 30}, {skpzhb::mnpovo, envelopes ? 70 : 20}, {skpzhb::lokace, "01"}});
    }
    open();
    cell(0, "Dobré karty", "100");
    user.clickCell("polozky", 0, "Směna").type("R");
    user.clickCell("polozky", 0, "Doklad");
    user.pressAccessKey("Uložit").sees("U S/N P100 B není zadán počet dobrých karet.").click("OK");
    QStringList released;
    for (const Record& line : books->lines(orders[0]))
        if (!line[skpzhb::hlav])
            released << QString("%1 %2 %3 %4")
                            .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(0),
                                 line[skpzhb::mnpovo].toString(0), QString(line[skpzhb::lokace]).trimmed());
    EXPECT_THAT(released, ElementsAre("OBALKA-C5 100 70 01", "DOPIS-A4 200 170 SD"));
}

// Order B has lost every item row: its cards are recorded all the same and the save goes on to close.
TEST_F(MailingProcessingEdges, AnOrderWithoutItemRowsGetsItsRecordsAlone) {
    Cursor items = books->unitOf(orders[1]).open(skpzhb::table);
    const QString of = orders[1].text();
    while (items.locate([&](const Record& row) { return QString(row[skpzhb::cislopz]).startsWith(of); }))
        items.remove();
    ASSERT_THAT(books->lines(orders[1]), IsEmpty());
    open();
    cell(0, "Dobré karty", "10");
    cell(1, "Dobré karty", "20");
    user.clickCell("polozky", 0, "Směna").type("R");
    user.clickCell("polozky", 1, "Doklad");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(written(1), ElementsAre("PL-KART00000000 20 " + session().gaktjmeno + " 20.01.2026 R"));
    EXPECT_THAT(books->lines(orders[1]), IsEmpty());
    EXPECT_THAT(written(0), ElementsAre("PL-KART00000000 10 " + session().gaktjmeno + " 20.01.2026 R"));
    EXPECT_NE(user.title(), "Zpracování mailingu");
}

/// A records table that keeps the minutes in columns.
class MailingProcessingWithTimeColumns : public MailingProcessingEdges {
protected:
    MailingProcessingWithTimeColumns() {
        Database& database = session().firm();
        TableDefinition definition = database.definition(books->unitOf(orders[0]).tableName(vypreb::table));
        for (const char* column : {"DOBA", "PRIPR"})
            definition.fields.push_back(FieldDefinition::parse(column, "N 8,3"));
        database.alter(definition);
    }
};

TEST_F(MailingProcessingWithTimeColumns, TheGoodCardsRecordCarriesTheMinutes) {
    open();
    cell(0, "Dobré karty", "50");
    cell(0, "Zničené karty", "2");
    cell(0, "Doba zpracování", "30");
    cell(0, "Doba přípravy", "6");
    user.clickCell("polozky", 0, "Směna").type("R");
    cell(1, "Dobré karty", "40");
    user.clickCell("polozky", 0, "Doklad");
    user.pressAccessKey("Uložit");
    QStringList rows;
    for (const Record& row : books->unitOf(orders[0]).open(vypreb::table).all())
        if (row[vypreb::doklad] == orders[0] || row[vypreb::doklad] == orders[1])
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0) + " " +
                        row.value("DOBA").as<Decimal>().toString(0) + "+" +
                        row.value("PRIPR").as<Decimal>().toString(0);
    EXPECT_THAT(rows, ElementsAre("PL-KART00000000 50 30+6", "PL-ODPADK 2 0+0", "PL-KART00000000 40 0+0"));
}

// The second order of the list is deleted by another user while both rows stand with good cards: the save
// names the order that is gone in a message, as every entry window does, and it gets no record and none of
// its material is released.
TEST_F(MailingProcessingEdges, AnOrderDeletedMeanwhileGetsNoRecordsAndReleasesNothing) {
    open();
    cell(0, "Dobré karty", "10");
    cell(1, "Dobré karty", "20");
    user.clickCell("polozky", 0, "Směna").type("R");
    user.clickCell("polozky", 0, "Doklad");
    const DocumentNumber gone = orders.at(1);
    const QStringList lines = items(gone);
    const Unit unit = books->unitOf(gone);
    Cursor headers = openHeaders(unit);
    ASSERT_TRUE(headers.seek(gone));
    headers.remove(WriteContext(unit));
    bool told = false;
    try {
        user.pressAccessKey("Uložit");
        for (int answered = 0; !told && answered < 4 && user.isAsked(""); ++answered) {
            told = user.isAsked(gone.text() + " neexistuje");
            user.click("OK");
        }
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "the save is to tell the user, not fail: " << failure.what();
    }
    EXPECT_TRUE(told) << "the save names the order that is gone";
    EXPECT_THAT(written(1), IsEmpty());
    EXPECT_EQ(items(gone), lines);
    if (user.title() == "Zpracování mailingu")
        user.click("Zavřít");
}

// A mailing order made for a received order of the mailing unit OP04 (project P400, type C, 50 mailings,
// issued today) is found by its project as one of OP01 is: its row "P400 C" with 300 good cards and shift R
// gives PL-KART00000000 300, and its 50 envelopes are released to the store.
TEST_F(MailingProcessingEdges, AnOrderOfTheMailingUnitsReceivedOrderIsProcessedToo) {
    if (!openTable(syjedn::table, "jednno").seek("FV", "04"))
        books->addUnit("FV", "04", "Faktury mailingu"); // the bookkeeper's partners are those of FV
    Bookkeeper mailings(session().firm(), "04");
    const DocumentNumber other = mailings.write(
        "OP", {{"MAIL-A", 10, 5}}, {.partner = "SPORHRADEC", .fields = {{sypohb::projekt, "P400"}}});
    ASSERT_TRUE(other.text().startsWith("OP04")) << other.text().toStdString();
    mailings.change(other, {0}, [](Record& row, int) { row.set(skpzhb::zeme, "C"); });
    const QString key = mailings.lines(other)[0][skpzhb::cislopz];
    Cursor components = mailings.unitOf(other).open(skkomp::table);
    Record component = components.newRecord();
    components.insert(component.set({{skkomp::cislopz, key},
                                     {skkomp::detno, 1},
                                     {skkomp::typ, "SK"},
                                     {skkomp::kod, "OBALKA-C5"},
                                     {skkomp::mnoz, 1}}));
    const std::optional<DocumentNumber> made =
        makeMailingOrder(session().firm(), {.type = {key, "MAIL-A", "Mailing", "C"},
                                            .quantity = 50,
                                            .project = "P400",
                                            .materials = mailingMaterials(mailings.unitOf(other), key, 50)});
    ASSERT_TRUE(made);

    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Zpracování mailingu"}));
    user.retype("datum", "20.01.2026").press("TAB");
    user.type("projekt", "P400").press("TAB");
    EXPECT_FALSE(user.isDroppedDown("projekt")) << "P400 is a project of a received order";
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("P400 C"));
    cell(0, "Dobré karty", "300");
    user.clickCell("polozky", 0, "Směna").type("R");
    user.clickCell("polozky", 0, "Doklad");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(records(*made), ElementsAre("PL-KART00000000 300 " + session().gaktjmeno + " 20.01.2026 R"));
    const std::vector<Record> lines = books->lines(*made);
    bool released = false;
    for (const Record& line : lines)
        if (!line[skpzhb::hlav] && QString(line[skpzhb::kod]).trimmed() == "OBALKA-C5") {
            released = true;
            EXPECT_EQ(line[skpzhb::mnpovo], 50);
            EXPECT_EQ(QString(line[skpzhb::lokace]).trimmed(), "SD");
        }
    EXPECT_TRUE(released) << "the order has its envelope line";
}

} // namespace
} // namespace tavelorn
