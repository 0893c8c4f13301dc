// The route statement window as the operator drives it, worked from what the window must show and store: the
// numbers its rows take, the refusals of its buttons, the columns and colours of its grid, and the documents
// that its rows become, also when another user cancelled one meanwhile.

#include "core/context/session.h"
#include "core/look_ups/available_stock.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/row_colours.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <QScopeGuard>

#include <map>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Coffee (3) and sugar (5) in the car TR, coffee (10) and sugar (5) in the central store; a VENDO machine A1
/// and a coffee maker A2 at the customer ALFA, with counters 1000 and 500.
class RouteStatementRows : public testing::Test {
protected:
    RouteStatementRows() {
        shell.addExtension("AUTOMATY");
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        books->addLocation("TR", {});
        for (const char* code : {"KAVA", "CUKR"})
            books->addItem(code);
        books->write(
            "FP",
            {{"KAVA", 3, 100, "TR"}, {"CUKR", 5, 20, "TR"}, {"KAVA", 10, 100, "01"}, {"CUKR", 5, 20, "01"}});
        addMachine("A1", "Automat Vendo 3000", 1000);
        addMachine("A2", "Kávovar", 500);
    }

    void addMachine(const QString& serial, const QString& description, int counter) {
        Record machine = session().firm().open("SZCISL01").newRecord();
        machine.set({{szcisl::vcislo, serial},
                     {szcisl::popis, description},
                     {szcisl::prno, QString("01")},
                     {szcisl::prkod, QString("ALFA")},
                     {szcisl::pocitadlo, Decimal(counter)}});
        session().firm().open("SZCISL01").insert(machine);
    }
    User& openStatements(const QString& route = "TR") {
        user.choose("Servis", "Výkazy automatů");
        // The statement number is left first: only then may the car be chosen.
        if (!route.isEmpty())
            user.press("TAB").pick("lokace", route);
        return user;
    }
    User& cell(int row, const QString& header, const QString& text) {
        return user.clickCell("vykazy", row, header).press("HOME", "SHIFT+END").type(text + "\n");
    }
    QStringList column(const QString& header) { return user.column("vykazy", header); }
    Record header(const QString& row) {
        Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
        EXPECT_TRUE(headers.seek(DocumentNumber(row))) << row.toStdString();
        return headers.record();
    }

    /// The external numbers of the live headers whose number begins with `prefix`, in the table's order.
    QStringList externalNumbers(const QString& prefix) {
        QStringList found;
        Cursor headers = session().firm().open("SYPOHB01");
        for (bool on = headers.top(); on; on = headers.next()) {
            if (headers[sypohb::doklad].text().startsWith(prefix))
                found << headers[sypohb::exdoklad].text();
        }
        return found;
    }
    /// The header of the only live document whose number begins with `prefix`.
    Record only(const QString& prefix) {
        const QStringList numbers = externalNumbers(prefix);
        EXPECT_EQ(numbers.size(), 1) << prefix.toStdString();
        return numbers.isEmpty() ? Record() : header(numbers.first());
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// By hand: no document yet, so the counter gives statement 1. Loading: attempt 1 → 1 × 100000 + 1 = 100001,
// "SP01" + "00100001"; return: 1 × 110000 + 1 = 110001; the machine's line: 1 × 1000 + 1 = 1001,
// "ID01" + "00001001". The documents carry these in their external numbers.
TEST_F(RouteStatementRows, ANewStatementsRowsAreNumberedByKindAttemptAndSequence) {
    openStatements();
    if (user.rows("vykazy").empty())
        user.click("Nové nakládání auta");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1");
    user.click("Nové vrácení zboží");
    EXPECT_EQ(user.focus(), "kod1") << "the return row's first code";
    user.pick("kod1", "CUKR");
    cell(1, "Množství 1.", "1");
    user.click("Nové plnění automatu");
    cell(2, "Automat", "A2");
    user.click("Skončit");
    EXPECT_THAT(externalNumbers("SP01"), testing::UnorderedElementsAre("SP0100100001", "SP0100110001"));
    EXPECT_THAT(externalNumbers("ID02"), ElementsAre("ID0100001001"));
}

// By hand: a new loading goes from the store into the car TR, so its partner is TR; goods brought back go
// from the car into the store 01, so theirs is 01. The transfer documents keep no partner: opened again, both
// rows show none.
TEST_F(RouteStatementRows, ANewTransferShowsWhereItsGoodsGoAsItsPartner) {
    openStatements();
    user.click("Nové nakládání auta").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1");
    user.click("Nové vrácení zboží").pick("kod1", "CUKR");
    cell(1, "Množství 1.", "1");
    EXPECT_THAT(column("Partner"), ElementsAre("TR", "01"));
    user.click("Skončit");
    ASSERT_THAT(externalNumbers("SP01"), testing::UnorderedElementsAre("SP0100100001", "SP0100110001"));

    openStatements("").retype("vykaz", "1").press("TAB");
    ASSERT_EQ(user.rows("vykazy").size(), 2u);
    EXPECT_THAT(column("Partner"), ElementsAre("", ""));
}

// Every button that adds a row wants the car first; it adds nothing and takes no statement number.
TEST_F(RouteStatementRows, EachNewRowWantsTheCarsLocation) {
    openStatements("");
    const int rows = int(user.rows("vykazy").size());
    for (const char* button : {"Nové nakládání auta", "Nové vrácení zboží", "Nové plnění automatu"}) {
        SCOPED_TRACE(button);
        user.click(button).sees("Je nutno naplnit lokaci").click("OK");
        EXPECT_EQ(int(user.rows("vykazy").size()), rows);
    }
}

// A statement number that no document carries empties the rows and leaves the car to be chosen.
TEST_F(RouteStatementRows, ANumberWithoutDocumentsShowsNoRowsAndLetsTheCarBeChosen) {
    user.choose("Servis", "Výkazy automatů");
    EXPECT_TRUE(user.rows("vykazy").empty()) << "a statement opens with no rows";
    EXPECT_FALSE(user.isEnabled("lokace")) << "until the number has been left";
    user.press("TAB");
    user.pick("lokace", "TR");
    user.retype("vykaz", "777").press("TAB");
    EXPECT_TRUE(user.rows("vykazy").empty());
    EXPECT_TRUE(user.isEnabled("lokace"));
    EXPECT_EQ(user.text("lokace"), "TR") << "the location stays as it was";
}

// By hand: statement 1's loading is saved from the car TR on the 10th, the working date being the 2nd.
// Opened again by its number, the car and the date are the loading's, TR and 10.03.2026, and cannot be
// changed; 0 left then starts a new statement: no car, the working date, both to be chosen.
TEST_F(RouteStatementRows, ASavedStatementTakesItsCarAndDateAndANewOneLetsThemBeChosen) {
    openStatements("").retype("datum", "10.03.2026").pick("lokace", "TR");
    user.click("Nové nakládání auta").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1");
    user.click("Skončit");
    ASSERT_THAT(externalNumbers("SP01"), ElementsAre("SP0100100001"));

    user.choose("Servis", "Výkazy automatů");
    user.retype("vykaz", "1").press("TAB");
    ASSERT_EQ(user.rows("vykazy").size(), 1u);
    EXPECT_EQ(user.text("lokace"), "TR");
    EXPECT_EQ(user.text("datum"), "10.03.2026");
    EXPECT_FALSE(user.isEnabled("lokace"));
    EXPECT_FALSE(user.isEnabled("datum"));

    user.retype("vykaz", "0").press("TAB");
    EXPECT_TRUE(user.rows("vykazy").empty());
    EXPECT_EQ(user.text("lokace"), "");
    EXPECT_EQ(user.text("datum"), "02.03.2026");
    EXPECT_TRUE(user.isEnabled("lokace"));
    EXPECT_TRUE(user.isEnabled("datum"));
}

// A statement of a machine's line alone has no transfer row to print: "Tisk" then does nothing.
TEST_F(RouteStatementRows, PrintingAStatementOfMachinesLinesAloneDoesNothing) {
    openStatements();
    user.click("Nové plnění automatu");
    const int row = int(user.rows("vykazy").size()) - 1;
    cell(row, "Automat", "A2");
    user.clickCell("vykazy", row, "Kód 1.").pick("kod1", "KAVA");
    cell(row, "Množství 1.", "1");
    user.click("Skončit");
    ASSERT_EQ(externalNumbers("SP01").size(), 0) << "no loading was saved";

    openStatements("").retype("vykaz", "1").press("TAB");
    ASSERT_EQ(column("Automat").count("A2"), 1);
    user.click("Tisk");
    EXPECT_EQ(user.title(), "Správa výkazů");
}

// The grid's columns, their captions and widths in their order: eleven of the row and thirty positions.
TEST_F(RouteStatementRows, TheGridHasItsSeventyOneColumnsInTheirOrder) {
    openStatements();
    QStringList captions{"ID dokladu",        "Datum",  "Partner", "Automat", "Předch.stav", "Stav počítadla",
                         "Testovací impulsy", "Žetony", "Tržba",   "Plnění",  "Popis"};
    std::vector<int> widths{80, 80, 100, 80, 100, 100, 50, 100, 100, 100, 100};
    for (int n = 1; n <= 30; ++n) {
        captions << QString("Kód %1.").arg(n) << QString("Množství %1.").arg(n);
        widths.push_back(100);
        widths.push_back(100);
    }
    EXPECT_EQ(user.headers("vykazy"), captions);
    EXPECT_EQ(user.columnWidths("vykazy"), widths);
}

// The window's own controls by their names. It opens on the statement number, a spinner of five digits
// from 0 to 99999 standing at 0, with the car's location empty and shut and the working date shut too until
// the number has been left; the grid holds no row; the buttons stand ready from the start. The machine cell
// of a refill row tells what it wants.
TEST_F(RouteStatementRows, TheWindowsControlsGoByTheirNamesCaptionsAndKeys) {
    user.choose("Servis", "Výkazy automatů");
    EXPECT_EQ(user.title(), "Správa výkazů");
    EXPECT_EQ(user.focus(), "vykaz");
    EXPECT_EQ(user.text("vykaz"), "0");
    EXPECT_EQ(user.text("lokace"), "");
    EXPECT_EQ(user.text("datum"), "02.03.2026") << "the working date";
    EXPECT_FALSE(user.isEnabled("lokace"));
    EXPECT_FALSE(user.isEnabled("datum"));
    EXPECT_TRUE(user.rows("vykazy").empty());
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {
        {"sp00", "Nové nakládání auta"},
        {"sp01", "Nové vrácení zboží"},
        {"id00", "Nové plnění automatu"},
        {"Command1", "Tisk"},
        {"konec", "Skončit"},
    };
    for (const auto& each : buttons) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(user.text(each.name), each.caption);
        EXPECT_TRUE(user.isEnabled(each.name));
    }
    std::map<QString, QChar> letters;
    for (const auto& [letter, caption] : user.accessKeys())
        letters[caption] = letter;
    // T and S belong to the main menu bar (Systém, Účetnictví), which keeps its letters in every window, so
    // the two buttons answer to the next letters of their captions.
    EXPECT_EQ(letters["Tisk"], u'i');
    EXPECT_EQ(letters["Skončit"], u'k');

    // 0 left: a new statement, whose car and date are to be chosen.
    user.press("TAB");
    EXPECT_TRUE(user.isEnabled("lokace"));
    EXPECT_TRUE(user.isEnabled("datum"));
    EXPECT_EQ(user.text("datum"), "02.03.2026");
    for (const auto& [label, control] :
         {std::pair{"Číslo výkazu", "vykaz"}, std::pair{"Skladová lokace", "lokace"},
          std::pair{"Datum", "datum"}}) {
        SCOPED_TRACE(label);
        user.pressAccessKey(label);
        EXPECT_EQ(user.focus(), control);
    }

    // The largest number is shown as its five digits, and the arrows go no further either way.
    user.retype("vykaz", "99999").press("TAB");
    EXPECT_NE(user.focus(), "vykaz");
    EXPECT_EQ(user.text("vykaz"), "99999");
    user.tabTo("vykaz").press("UP").press("TAB");
    EXPECT_EQ(user.text("vykaz"), "99999");
    user.retype("vykaz", "0").press("TAB");
    user.tabTo("vykaz").press("DOWN").press("TAB");
    EXPECT_EQ(user.text("vykaz"), "0");
    // Over the range or below it the number is refused and keeps the user in the box, or is not typed at all.
    for (const char* typed : {"100000", "-1"}) {
        SCOPED_TRACE(typed);
        user.retype("vykaz", typed).press("TAB");
        if (user.focus() == "vykaz")
            EXPECT_FALSE(user.notice().isEmpty()) << "the refusal is told";
        else
            EXPECT_NE(user.text("vykaz"), QString(typed));
        user.retype("vykaz", "0").press("TAB");
    }

    user.pick("lokace", "TR").click("id00");
    const int row = int(user.rows("vykazy").size()) - 1;
    ASSERT_GE(row, 0) << "the refill row";
    user.clickCell("vykazy", row, "Automat");
    EXPECT_EQ(user.focus(), "automat");
    EXPECT_EQ(user.toolTip("automat"), "ID automatu");
}

// By hand: the loading (attempt 1, eighth character "0") dark green, the return (110001, eighth character
// "1") red, the machine's line black and the VENDO row beside it blue.
TEST_F(RouteStatementRows, EachKindOfRowIsDrawnInItsColour) {
    openStatements();
    if (user.rows("vykazy").empty())
        user.click("Nové nakládání auta");
    user.click("Nové vrácení zboží");
    user.click("Nové plnění automatu");
    cell(2, "Automat", "A1");
    ASSERT_EQ(int(user.rows("vykazy").size()), 4) << "the VENDO row beside the machine's line";
    cell(0, "Popis", "N");
    cell(1, "Popis", "V");
    cell(2, "Popis", "P");
    cell(3, "Popis", "R");
    user.clickCell("vykazy", 0, "Kód 1.");
    const auto named = [](const QString& colour) {
        const auto channel = [&](int at) { return colour.mid(at, 2).toInt(nullptr, 16); };
        const int red = channel(1), green = channel(3), blue = channel(5);
        if (red >= 200 && std::max(green, blue) <= 64)
            return QString("red");
        if (blue >= 200 && std::max(red, green) <= 64)
            return QString("blue");
        if (green >= 40 && green <= 100 && std::max(red, blue) <= 40)
            return QString("dark green");
        if (std::max({red, green, blue}) <= 40)
            return QString("black");
        return colour;
    };
    const int description = int(user.headers("vykazy").indexOf("Popis"));
    QStringList shown;
    for (int row = 1; row < 4; ++row)
        shown << named(rowInks("vykazy", row).at(description));
    EXPECT_THAT(shown, ElementsAre("red", "black", "blue"))
        << "the return, the machine's line and its VENDO row";
    user.clickCell("vykazy", 3, "Kód 1.");
    EXPECT_EQ(named(rowInks("vykazy", 0).at(description)), "dark green") << "the loading";
}

// A machine typed on a loading row fills its partner and counters but adds no VENDO row.
TEST_F(RouteStatementRows, AMachineOnALoadingRowFillsItsPartnerAndCountersAndAddsNoRow) {
    openStatements();
    if (user.rows("vykazy").empty())
        user.click("Nové nakládání auta");
    cell(0, "Automat", "A1");
    EXPECT_EQ(int(user.rows("vykazy").size()), 1) << "no VENDO row beside a loading";
    EXPECT_EQ(column("Partner").at(0), "ALFA");
    EXPECT_EQ(column("Předch.stav").at(0), "1000");
    EXPECT_EQ(column("Stav počítadla").at(0), "1000");
}

// Emptying a machine's cell keeps what the row took from the machine: its partner, counters and codes.
TEST_F(RouteStatementRows, EmptyingTheMachineKeepsThePartnerCountersAndCodes) {
    openStatements();
    user.click("Nové plnění automatu");
    const int row = int(user.rows("vykazy").size()) - 1;
    cell(row, "Automat", "A2");
    ASSERT_EQ(column("Partner").at(row), "ALFA");
    user.clickCell("vykazy", row, "Kód 1.").pick("kod1", "KAVA");
    user.clickCell("vykazy", row, "Automat").press("HOME", "SHIFT+END", "DEL", "TAB");
    EXPECT_EQ(column("Automat").at(row), "");
    EXPECT_EQ(column("Partner").at(row), "ALFA");
    EXPECT_EQ(column("Předch.stav").at(row), "500");
    EXPECT_EQ(column("Stav počítadla").at(row), "500");
    EXPECT_EQ(column("Kód 1.").at(row), "KAVA");
}

// The machine's line with its counter 1120, 4 test pulses, 6 tokens, takings 250,50, the refill mark and a
// description: the internal document carries them under its own names, signed by the user, and the working
// date is the one the user had, though the row was dated 5.3.
TEST_F(RouteStatementRows, AMachinesLineIsWrittenIntoItsDocumentUnderItsOwnNames) {
    openStatements();
    user.click("Nové plnění automatu");
    ASSERT_EQ(int(user.rows("vykazy").size()), 1) << "the statement's only line";
    cell(0, "Automat", "A2");
    cell(0, "Datum", "05.03.2026");
    cell(0, "Stav počítadla", "1120");
    cell(0, "Testovací impulsy", "4");
    cell(0, "Žetony", "6");
    cell(0, "Tržba", "250,50");
    if (user.isAsked("Vybraná tržba"))
        user.click("OK");
    cell(0, "Popis", "U vchodu");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1");
    user.click("Skončit");

    const Record statement = only("ID02");
    EXPECT_EQ(DocumentNumber(statement[sypohb::doklad]).text().left(4), "ID02");
    EXPECT_EQ(statement[sypohb::prkod], "ALFA");
    EXPECT_EQ(statement[sypohb::vcislo], "A2");
    EXPECT_EQ(statement[sypohb::mesto], "A2");
    EXPECT_EQ(statement[sypohb::vypno], 1120_d);
    EXPECT_EQ(statement[sypohb::lident], 4);
    EXPECT_EQ(statement[sypohb::porident], 6_d);
    EXPECT_EQ(statement[sypohb::fdevcastka], Decimal::fromScaled(25050, 2));
    EXPECT_EQ(QString(statement[sypohb::popis]).trimmed(), "U vchodu");
    EXPECT_EQ(QString(statement[sypohb::zadaval]).trimmed(), session().gaktjmeno.trimmed());
    EXPECT_EQ(statement[sypohb::vystdat], Date(2026, 3, 5));
    const std::vector<Record> items = books->lines(statement[sypohb::doklad]);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skuchb::datum], Date(2026, 3, 5));
    EXPECT_EQ(items[0][skuchb::lokace], "TR");
    EXPECT_EQ(session().gdatum, Date(2026, 3, 2)) << "the working date is set back";
}

// By hand: 5 loaded, then raised to 8: one live item of 8, the 3 more permitted and delivered with the save,
// so that nothing of it waits to leave the store any more and the store can still give 10 - 8; then lowered
// to 6: the item of 8 is cancelled and a new one of 6 written.
TEST_F(RouteStatementRows, ALoadingRaisedChangesItsItemAndLoweredReplacesIt) {
    openStatements();
    user.click("Nové nakládání auta");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "5");
    user.click("Skončit");
    const QString number = DocumentNumber(only("SP01")[sypohb::doklad]).text();
    const auto reopen = [&](const QString& quantity) {
        openStatements("").retype("vykaz", "1").press("TAB");
        cell(0, "Množství 1.", quantity);
        user.click("Skončit");
    };
    reopen("8");
    std::vector<Record> items = books->lines(DocumentNumber(number));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skpzhb::mnoz], 8_d);
    EXPECT_EQ(items[0][skpzhb::dodano], 8_d);
    EXPECT_EQ(items[0][skpzhb::mnpovo], 0_d) << "a level left over would hold the store's stock back twice";
    EXPECT_EQ(availableStock(books->unit("SP"), "01", "KAVA"), 2_d);
    reopen("6");
    items = books->lines(DocumentNumber(number));
    ASSERT_EQ(items.size(), 1u) << "the item of 8 cancelled";
    EXPECT_EQ(items[0][skpzhb::mnoz], 6_d);
    EXPECT_EQ(books->stock("KAVA", "TR"), 9_d) << "3 + 6";
    EXPECT_EQ(books->stock("KAVA", "01"), 4_d) << "10 - 6";
}

// The operator works on 27 February, today is 2 March: a loading of that day becomes a transfer dated 27
// February. A user who keeps to today (UDRZDATUM of SY) is put on today when the document is made, so the
// transfer and its item are dated 2 March. Either way the working date is 27 February again afterwards.
TEST_F(RouteStatementRows, UnderTheRightToKeepTodayTheDocumentIsDatedToday) {
    const Date today(2026, 3, 2);
    const Date working(2026, 2, 27);
    Clock::set(DateTime(today, 7, 0, 0));
    const auto clock = qScopeGuard([] { Clock::set({}); });
    books->on(working);
    struct Case {
        bool keepsToday;
        Date dated;
    };
    for (const Case& c : {Case{false, working}, Case{true, today}}) {
        SCOPED_TRACE(c.keepsToday ? "UDRZDATUM" : "without UDRZDATUM");
        if (c.keepsToday)
            grantOffered(shell, "UDRZDATUM", true, {.module = "SY"});
        openStatements();
        user.click("Nové nakládání auta");
        user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
        cell(0, "Množství 1.", "1");
        user.click("Skončit");
        const QStringList rows = externalNumbers("SP01");
        ASSERT_EQ(rows.size(), c.keepsToday ? 2 : 1);
        const Record made = header(rows.last());
        EXPECT_EQ(made[sypohb::vystdat], c.dated);
        EXPECT_EQ(made[sypohb::phdat], c.dated);
        const std::vector<Record> items = books->lines(DocumentNumber(made[sypohb::doklad]));
        ASSERT_FALSE(items.empty());
        for (const Record& item : items) {
            EXPECT_EQ(item[skpzhb::datum], c.dated);
            EXPECT_EQ(item[skpzhb::datusk], c.dated);
        }
        EXPECT_EQ(session().gdatum, working);
    }
}

// Another user changes the loading's document from 4 to 6 while the statement stands open on 4: saving the
// row with 2 finds that document again and its item by its code, and 2 below the stored 6 replaces the item,
// so the car holds 3 + 2 and the store 10 - 2, whatever the other user wrote.
TEST_F(RouteStatementRows, ARowWhoseDocumentWasChangedMeanwhileIsWrittenAsTheRowSays) {
    openStatements();
    user.click("Nové nakládání auta");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "4");
    user.click("Skončit");
    const DocumentNumber loading(only("SP01")[sypohb::doklad]);

    openStatements("").retype("vykaz", "1").press("TAB");
    ASSERT_EQ(column("Množství 1.").at(0), "4,000");
    ASSERT_TRUE(books->edit(loading, 0, 6)) << "another user";
    ASSERT_EQ(books->stock("KAVA", "TR"), 9_d);
    cell(0, "Množství 1.", "2");
    user.click("Skončit");
    EXPECT_EQ(only("SP01")[sypohb::doklad], loading) << "the same document";
    EXPECT_EQ(books->stock("KAVA", "TR"), 5_d) << "3 + 2";
    EXPECT_EQ(books->stock("KAVA", "01"), 8_d) << "10 - 2";
}

// What is available is taken and one more refused, each row against its own source: the loading against the
// store's 10 coffee; the machine's line against the car's 3 and the 10 loaded, which were saved as the user
// moved on to the line; the return against the car's 5 sugar.
TEST_F(RouteStatementRows, AQuantityOfWhatIsAvailableIsTakenAndOneMoreRefused) {
    openStatements();
    if (user.rows("vykazy").empty())
        user.click("Nové nakládání auta");
    user.click("Nové plnění automatu");
    cell(1, "Automat", "A2");
    user.click("Nové vrácení zboží");
    struct Case {
        int row;
        const char* code;
        const char* over;
        const char* all;
    };
    for (const Case& c :
         {Case{0, "KAVA", "11", "10"}, Case{1, "KAVA", "14", "13"}, Case{2, "CUKR", "6", "5"}}) {
        SCOPED_TRACE(c.row);
        user.clickCell("vykazy", c.row, "Kód 1.").pick("kod1", c.code);
        cell(c.row, "Množství 1.", c.over).sees("Uvedené množství není k dispozici").click("OK");
        EXPECT_EQ(user.focus(), "mnoz1");
        user.press("HOME", "SHIFT+END").type(QString(c.all) + "\n");
        EXPECT_EQ(column("Množství 1.").at(c.row), QString(c.all) + ",000");
    }
}

// By hand: 8 loaded and saved, then lowered to 5: the item of 8 is cancelled and one of 5 written, so the car
// holds 3 + 5 and the store 10 - 5; the receipt side of the transfer is not shown as a second position.
TEST_F(RouteStatementRows, ALoadingLoweredIsWrittenAnewAtItsNewQuantity) {
    openStatements();
    if (user.rows("vykazy").empty())
        user.click("Nové nakládání auta");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "8");
    user.click("Skončit");
    const DocumentNumber loading(only("SP01")[sypohb::doklad]);

    openStatements("").retype("vykaz", "1").press("TAB");
    EXPECT_EQ(column("Kód 1.").at(0), "KAVA");
    EXPECT_EQ(column("Kód 2.").at(0), "") << "the paired receipt is not loaded";
    cell(0, "Množství 1.", "5");
    user.click("Skončit");
    const std::vector<Record> items = books->lines(loading);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skpzhb::mnoz], 5_d);
    EXPECT_EQ(books->stock("KAVA", "TR"), 8_d);
    EXPECT_EQ(books->stock("KAVA", "01"), 5_d);
}

// A code with quantity 0 on a new loading moves nothing, so the document gets no item of it, neither at the
// first save nor at the next; the coffee of 4 stays as it was.
TEST_F(RouteStatementRows, AZeroQuantityWritesNoItemAtEitherSave) {
    openStatements();
    if (user.rows("vykazy").empty())
        user.click("Nové nakládání auta");
    user.clickCell("vykazy", 0, "Kód 2.").pick("kod2", "CUKR");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "4");
    user.click("Skončit");
    const DocumentNumber loading(only("SP01")[sypohb::doklad]);
    QStringList codes;
    for (const Record& item : books->lines(loading))
        codes << item[skpzhb::kod].trimmed() + " " + item[skpzhb::mnoz].toString();
    EXPECT_THAT(codes, ElementsAre("KAVA 4"));

    openStatements("").retype("vykaz", "1").press("TAB");
    cell(0, "Popis", "znovu");
    user.click("Skončit");
    codes.clear();
    for (const Record& item : books->lines(loading))
        codes << item[skpzhb::kod].trimmed() + " " + item[skpzhb::mnoz].toString();
    EXPECT_THAT(codes, ElementsAre("KAVA 4"));
    EXPECT_EQ(books->stock("KAVA", "TR"), 7_d);
}

// Another user removes the machine from the register while its line waits to be saved: the line's document is
// written all the same, and no machine is written back into the register.
TEST_F(RouteStatementRows, AMachineRemovedMeanwhileLeavesTheRegisterAlone) {
    openStatements();
    user.click("Nové plnění automatu");
    const int row = int(user.rows("vykazy").size()) - 1;
    cell(row, "Automat", "A2");
    user.clickCell("vykazy", row, "Kód 1.").pick("kod1", "KAVA");
    cell(row, "Množství 1.", "1");
    cell(row, "Stav počítadla", "700");
    {
        Cursor machines = session().firm().open("SZCISL01", "vcislo");
        ASSERT_TRUE(machines.seek(QString("A2")));
        machines.remove(); // another user
    }
    user.click("Skončit");
    EXPECT_EQ(only("ID02")[sypohb::vypno], 700_d);
    EXPECT_EQ(books->stock("KAVA", "TR"), 2_d);
    Cursor machines = session().firm().open("SZCISL01", "vcislo");
    EXPECT_FALSE(machines.seek(QString("A2")));
}

// The counter of unit SP 01 gave out 41 statements: the next new statement is 42, and the counter says so.
// Two statement windows, as two users have them, never take the same number.
TEST_F(RouteStatementRows, ANewStatementTakesTheNextNumberOfTheCounter) {
    books->changeUnit("SP", {{syjedn::lastex, 41}});
    const auto counter = [&] {
        Cursor units = books->unit("SP").open(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek(QString("SP"), QString("01")));
        return units[syjedn::lastex];
    };
    openStatements();
    if (user.rows("vykazy").empty())
        user.click("Nové nakládání auta");
    EXPECT_EQ(user.text("vykaz").toInt(), 42);
    EXPECT_EQ(counter(), 42);
    user.start([] { showWindow("vykaz"); });
    user.press("TAB").pick("lokace", "TR");
    if (user.rows("vykazy").empty())
        user.click("Nové nakládání auta");
    EXPECT_EQ(user.text("vykaz").toInt(), 43) << "a second window";
    EXPECT_EQ(counter(), 43);
}

// By hand: the counter gave out 12344, so the new statement is 12345, its loading "SP01" + 1 × 100000 + 12345
// = "SP0100112345" and its machine's line "ID01" + 12345 × 1000 + 1 = "ID0112345001". Statement 2345's
// machine line would be "ID0102345001", and its first goods back 1 × 110000 + 2345, the digits of 12345's
// loading: opening 2345 shows none of 12345's lines, and its goods back take the second attempt, 2 × 110000 +
// 2345.
TEST_F(RouteStatementRows, AStatementIsFoundByItsWholeNumber) {
    books->changeUnit("SP", {{syjedn::lastex, 12344}});
    openStatements();
    user.click("Nové nakládání auta").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1");
    user.click("Nové plnění automatu");
    cell(1, "Automat", "A2");
    user.click("Skončit");
    ASSERT_THAT(externalNumbers("SP01"), ElementsAre("SP0100112345"));
    ASSERT_THAT(externalNumbers("ID02"), ElementsAre("ID0112345001"));

    openStatements("").retype("vykaz", "2345").press("TAB");
    EXPECT_TRUE(user.rows("vykazy").empty());
    user.pick("lokace", "TR").click("Nové vrácení zboží");
    EXPECT_THAT(column("ID dokladu"), ElementsAre("SP0100222345"));
    user.retype("vykaz", "12345").press("TAB");
    EXPECT_THAT(column("ID dokladu"), ElementsAre("SP0100112345", "ID0112345001"));
}

// A code chosen on a VENDO machine's line goes to its VENDO row; one chosen on the VENDO row stays there.
TEST_F(RouteStatementRows, ACodeGoesFromTheMachinesLineToItsVendoRowOnly) {
    openStatements();
    user.click("Nové plnění automatu");
    const int row = int(user.rows("vykazy").size()) - 1;
    cell(row, "Automat", "A1");
    ASSERT_EQ(int(user.rows("vykazy").size()), row + 2);
    user.clickCell("vykazy", row, "Kód 1.").pick("kod1", "KAVA");
    user.clickCell("vykazy", row + 1, "Kód 2.").pick("kod2", "CUKR");
    EXPECT_EQ(column("Kód 1.").at(row + 1), "KAVA");
    EXPECT_EQ(column("Kód 2.").at(row + 1), "CUKR");
    EXPECT_EQ(column("Kód 2.").at(row), "") << "the machine's line keeps its own";
}

// By hand: statement 1 with a loading of KAVA 2 and CUKR 1 into the car TR, and a line of the coffee maker
// A2: counter 1120, 4 test pulses, 6 tokens, takings 250,50, "U vchodu", KAVA 1 put in and CUKR 1 taken out
// (-1). Opened again by its number, the loading shows only what left the store (the transfer's receiving
// items are not loaded), with no partner and no previous counter; the machine's line shows its partner, its
// figures and description from its document, a previous counter of 0, and the sugar taken out as -1.
TEST_F(RouteStatementRows, ASavedStatementLoadsItsTransfersIssuesAndItsLinesFiguresBack) {
    openStatements();
    user.click("Nové nakládání auta");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "2");
    user.clickCell("vykazy", 0, "Kód 2.").pick("kod2", "CUKR");
    cell(0, "Množství 2.", "1");
    user.click("Nové plnění automatu");
    cell(1, "Automat", "A2");
    cell(1, "Stav počítadla", "1120");
    cell(1, "Testovací impulsy", "4");
    cell(1, "Žetony", "6");
    cell(1, "Tržba", "250,50");
    if (user.isAsked("Vybraná tržba"))
        user.click("OK");
    cell(1, "Popis", "U vchodu");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Množství 1.", "1");
    user.clickCell("vykazy", 1, "Kód 2.").pick("kod2", "CUKR");
    cell(1, "Množství 2.", "-1");
    user.click("Skončit");
    ASSERT_THAT(externalNumbers("SP01"), ElementsAre("SP0100100001"));

    openStatements("").retype("vykaz", "1").press("TAB");
    ASSERT_EQ(user.rows("vykazy").size(), 2u);
    EXPECT_THAT(column("ID dokladu"), ElementsAre("SP0100100001", "ID0100001001"));
    EXPECT_THAT(column("Partner"), ElementsAre("", "ALFA"));
    EXPECT_THAT(column("Automat"), ElementsAre("", "A2"));
    EXPECT_THAT(column("Předch.stav"), ElementsAre("0", "0"));
    EXPECT_THAT(column("Stav počítadla"), ElementsAre("0", "1120"));
    EXPECT_EQ(column("Testovací impulsy").at(1), "4");
    EXPECT_EQ(column("Žetony").at(1), "6");
    EXPECT_EQ(column("Tržba").at(1), "250,50");
    EXPECT_EQ(column("Popis").at(1), "U vchodu");
    EXPECT_THAT(column("Kód 1."), ElementsAre("KAVA", "KAVA"));
    EXPECT_THAT(column("Množství 1."), ElementsAre("2,000", "1,000"));
    EXPECT_THAT(column("Kód 2."), ElementsAre("CUKR", "CUKR"));
    EXPECT_THAT(column("Množství 2."), ElementsAre("1,000", "-1,000"));
    EXPECT_THAT(column("Kód 3."), ElementsAre("", "")) << "no receiving item of the loading";
}

// A line whose VENDO machine A1 gives way to the coffee maker A2 loses its codes, which were the VENDO
// machine's, and keeps its quantities. Another line keeps the codes it has when A2 is accepted on it after A1
// was accepted elsewhere: clearing them would lose what was picked there for no machine of its own.
TEST_F(RouteStatementRows, AVendoMachineGivingWayClearsItsOwnLinesCodesOnly) {
    openStatements();
    user.click("Nové plnění automatu");
    cell(0, "Automat", "A1");
    ASSERT_EQ(int(user.rows("vykazy").size()), 2) << "the VENDO row beside the line";
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1");
    cell(0, "Automat", "A2");
    EXPECT_EQ(int(user.rows("vykazy").size()), 1) << "the VENDO row goes";
    EXPECT_EQ(column("Kód 1.").at(0), "") << "the VENDO machine's codes";
    EXPECT_EQ(column("Množství 1.").at(0), "1,000");

    cell(0, "Automat", "A1");
    ASSERT_EQ(int(user.rows("vykazy").size()), 2);
    user.click("Nové plnění automatu");
    const int line = int(user.rows("vykazy").size()) - 1;
    user.clickCell("vykazy", line, "Kód 1.").pick("kod1", "CUKR");
    cell(line, "Množství 1.", "1");
    cell(line, "Automat", "A2");
    EXPECT_EQ(column("Kód 1.").at(line), "CUKR") << "a line that had no VENDO machine";
    EXPECT_EQ(column("Partner").at(line), "ALFA");
}

// By hand: the VENDO machine A1's line puts KAVA 1 into slot 1, its VENDO row 2 of it and, in slot 2, CUKR 3
// that the line itself has not. The internal document has KAVA 1 with 2 as its VENDO quantity, and CUKR
// carrying only the VENDO quantity 3: nothing issued, no price, from the car TR.
TEST_F(RouteStatementRows, ACodeOfTheVendoRowAloneCarriesOnlyItsVendoQuantity) {
    openStatements();
    user.click("Nové plnění automatu");
    cell(0, "Automat", "A1");
    ASSERT_EQ(int(user.rows("vykazy").size()), 2);
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1");
    cell(1, "Množství 1.", "2");
    user.clickCell("vykazy", 1, "Kód 2.").pick("kod2", "CUKR");
    cell(1, "Množství 2.", "3");
    ASSERT_EQ(column("Kód 2.").at(0), "");
    user.click("Skončit");

    const Record statement = only("ID02");
    EXPECT_EQ(QString(statement[sypohb::projekt]).trimmed(), "VENDO");
    const std::vector<Record> items = books->lines(statement[sypohb::doklad]);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][skuchb::kod], "KAVA");
    EXPECT_EQ(items[0][skuchb::mnoz], 1_d);
    EXPECT_EQ(items[0][skuchb::distmnoz], 2_d);
    EXPECT_EQ(items[1][skuchb::kod], "CUKR");
    EXPECT_EQ(items[1][skuchb::mnoz], 0_d);
    EXPECT_EQ(items[1][skuchb::distmnoz], 3_d);
    EXPECT_EQ(items[1][skuchb::dcena], 0_d);
    EXPECT_EQ(items[1][skuchb::cena], 0_d);
    EXPECT_FALSE(items[1][skuchb::skstr]);
    EXPECT_EQ(items[1][skuchb::lokace], "TR");
    EXPECT_EQ(books->stock("CUKR", "TR"), 5_d) << "nothing of it left the car";
}

// The coffee maker A2's line of KAVA 1 saved; opened again, and meanwhile another user adds CUKR 2 to its
// document. The counter changed to 1200 and the line saved again: the sugar stands in no slot of the line
// and stays as it was.
TEST_F(RouteStatementRows, AnItemInNoSlotOfTheLineStaysAsItWas) {
    openStatements();
    user.click("Nové plnění automatu");
    cell(0, "Automat", "A2");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1");
    user.click("Skončit");
    const DocumentNumber document = only("ID02")[sypohb::doklad];

    openStatements("").retype("vykaz", "1").press("TAB");
    ASSERT_EQ(user.rows("vykazy").size(), 1u);
    ASSERT_TRUE(books->add(document, {{"CUKR", 2, 20, "TR"}}));
    const std::vector<Record> before = books->lines(document);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(books->stock("CUKR", "TR"), 3_d);
    cell(0, "Stav počítadla", "1200");
    user.click("Skončit");

    EXPECT_EQ(only("ID02")[sypohb::vypno], 1200_d) << "the line was saved again";
    const std::vector<Record> after = books->lines(document);
    EXPECT_EQ(books->stock("CUKR", "TR"), 3_d) << "the sugar still issued";
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1][skuchb::kod], "CUKR");
    EXPECT_EQ(after[1][skuchb::cislouc], before[1][skuchb::cislouc]);
    EXPECT_EQ(after[1][skuchb::mnoz], 2_d);
    EXPECT_EQ(after[1][skuchb::dcena], before[1][skuchb::dcena]);
    EXPECT_EQ(after[0][skuchb::kod], "KAVA");
    EXPECT_EQ(after[0][skuchb::mnoz], 1_d);
}

// A loading of 2 coffee made on 2 March, whose period SP 01 then closes on that day, so that its transfer
// opens only to be read. Raised to 3, the row is written on its own date, 2 March: without days allowed after
// the issue (statement 1) the transfer stays at 2 and the car holds 3 + 2; with one day allowed (EDITUJDO of
// SP; statement 2) 2 March is still before 2 + 1, so the transfer is saved at 3 and the car holds 5 + 3.
TEST_F(RouteStatementRows, AClosedTransferIsRewrittenOnlyWithinTheDaysAllowedAfterItsIssue) {
    struct Case {
        int daysAllowed;
        QString statement;
        Decimal item;
    };
    for (const Case& c : {Case{0, "1", 2_d}, Case{1, "2", 3_d}}) {
        SCOPED_TRACE(c.daysAllowed);
        if (c.daysAllowed)
            grantOffered(shell, "EDITUJDO", c.daysAllowed, {.module = "SP"});
        Cursor units = Unit(session().firm(), "SP", "01").open(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("SP", "01"));
        units.update({{syjedn::uzdat, Date()}});
        openStatements();
        user.click("Nové nakládání auta");
        user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
        cell(0, "Množství 1.", "2");
        user.click("Skončit");
        const QStringList rows = externalNumbers("SP01");
        ASSERT_EQ(rows.size(), c.statement.toInt());
        const DocumentNumber loading(header(rows.last())[sypohb::doklad]);
        const Decimal inCar = books->stock("KAVA", "TR");
        ASSERT_TRUE(units.seek("SP", "01"));
        units.update({{syjedn::uzdat, Date(2026, 3, 2)}});

        openStatements("").retype("vykaz", c.statement).press("TAB");
        cell(0, "Množství 1.", "3");
        user.click("Skončit");
        while (user.isAsked(""))
            user.press("ENTER");
        const std::vector<Record> items = books->lines(loading);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0][skpzhb::mnoz], c.item);
        EXPECT_EQ(books->stock("KAVA", "TR"), inCar + c.item - 2_d);
    }
}

} // namespace
} // namespace tavelorn
