// The route statement of vending machines as its user fills it in from the "Servis" menu: the twin line of a
// VENDO machine, the item codes and quantities that the route location offers, the takings check against the
// machine's counter, and a statement saved and opened again.

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "ledger/stock/stock_reposting.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/stock_reposting.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"
#include "vending/statements/statement_window.h"

#include "line_kinds.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Coffee (3) and sugar (5) on the route TR, cups known there but none left; two VENDO machines and a
/// coffee maker at the customer ALFA.
class Statements : public testing::Test {
protected:
    Statements() {
        shell.addExtension("AUTOMATY");
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        books->addLocation("TR", {});
        for (const char* code : {"KAVA", "CUKR", "KELIMEK"})
            books->addItem(code);
        books->write("FP", {{"KAVA", 3, 100, "TR"},
                            {"CUKR", 5, 20, "TR"},
                            {"KELIMEK", 2, 1, "TR"},
                            {"KAVA", 10, 100, "01"}});
        books->write("ID", {{"KELIMEK", 2, 1, "TR"}});
        addMachine("A1", "Automat Vendo 3000", 1000,
                   {{szcisl::komp1, QString("KAVA")}, {szcisl::komp2, QString("CUKR")}});
        addMachine("A3", "VENDO mini", 200);
        addMachine("A2", "Kávovar", 500, {{szcisl::komp1, QString("CUKR")}});
    }

    void addMachine(const QString& serial, const QString& description, int counter,
                    const Changes& more = {}) {
        Record machine = session().firm().open("SZCISL01").newRecord();
        machine.set({{szcisl::vcislo, serial},
                     {szcisl::popis, description},
                     {szcisl::prno, QString("01")},
                     {szcisl::prkod, QString("ALFA")},
                     {szcisl::pocitadlo, Decimal(counter)}});
        session().firm().open("SZCISL01").insert(machine.set(more));
    }
    /// The window's copy of its current line, which formulas of the window read.
    Record cursordata() {
        for (const std::shared_ptr<Window>& window : Window::all()) {
            if (dynamic_cast<vykaz*>(window.get()))
                return dynamic_cast<RecordObject&>(*window->member("cursordata")->object()).record();
        }
        return {};
    }

    /// A new statement of the route starts with its loading, whose first line takes the statement's number;
    /// without a route the window stands as it opens, to open a statement by its number.
    User& openStatements(const QString& route = "TR") {
        user.choose("Servis", "Výkazy automatů");
        if (!route.isEmpty())
            user.press("TAB").pick("lokace", route).click("Nové nakládání auta");
        return user;
    }
    /// Chooses a machine on a new machine's line, which is then the grid's row `row`.
    User& machineLine(const QString& serial, int row = 1) {
        return user.click("Nové plnění automatu").clickCell("vykazy", row, "Automat").type(serial + "\n");
    }
    /// Types over what the cell holds.
    User& cell(int row, const QString& header, const QString& text) {
        return user.clickCell("vykazy", row, header).press("HOME", "SHIFT+END").type(text + "\n");
    }
    /// A new statement of the route: a loading of the goods into the car and machine A2's visit, which takes
    /// `taken` of them; saved as the window is closed.
    void loadAndVisit(const QString& code, const QString& loaded, const QString& taken) {
        openStatements();
        user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", code);
        cell(0, "Množství 1.", loaded);
        machineLine("A2");
        user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", code);
        cell(1, "Množství 1.", taken);
        user.click("Skončit");
    }
    QStringList kinds() { return lineKinds(user); }
    QStringList column(const QString& header) { return user.column("vykazy", header); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(Statements, AVendoMachineGetsItsTwinLineOnceAndAnotherMachineTakesItAway) {
    openStatements();
    machineLine("A1");
    EXPECT_THAT(kinds(), ElementsAre("Nakládka", "Automat", "Rozdělení"));
    EXPECT_THAT(column("Partner"), ElementsAre("TR", "ALFA", "ALFA"))
        << "the car of the loading, the machine's customer";
    EXPECT_EQ(column("Předch.stav").at(1), "1000");
    EXPECT_EQ(column("Stav počítadla").at(1), "1000");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Automat", "A3");
    EXPECT_THAT(kinds(), ElementsAre("Nakládka", "Automat", "Rozdělení"))
        << "a second VENDO machine, one twin";
    EXPECT_EQ(column("Kód 1.").at(1), "") << "the codes of a VENDO machine go with it";
    EXPECT_EQ(cursordata().value("AUTOMAT").text(), "A3");

    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Automat", "A2");
    EXPECT_THAT(kinds(), ElementsAre("Nakládka", "Automat"));
    EXPECT_EQ(column("Kód 1.").at(1), "");
    EXPECT_EQ(column("Předch.stav").at(1), "500");
}

TEST_F(Statements, ACodeWantsTheLinesLocationExceptOnTheTwinLine) {
    openStatements("");
    user.click("Nové plnění automatu").sees("Je nutno naplnit lokaci").click("OK");
    EXPECT_THAT(kinds(), ElementsAre()) << "a line is filled from the car, which has no location";
    user.click("Skončit");
    session().gsklokace.clear(); // the loading then has no store to take from
    openStatements("").press("TAB").pick("lokace", "TR");
    user.click("Nové nakládání auta").sees("Není naplněna skladová lokace.").click("OK");
    machineLine("A1");
    user.clickCell("vykazy", 0, "Kód 1.").sees("Není naplněna skladová lokace.").click("OK");
    user.clickCell("vykazy", 2, "Kód 1.");
    EXPECT_EQ(user.focus(), "kod1") << "the twin line distributes and needs no location";
}

TEST_F(Statements, TheCodesOfferWhatIsAvailableAndHomeAddsTheRest) {
    openStatements();
    machineLine("A1");
    user.clickCell("vykazy", 1, "Kód 1.");
    const auto codes = [this] {
        QStringList shown;
        for (const QStringList& row : user.rows("kod1"))
            shown << row.at(0) + " " + row.at(3);
        return shown;
    };
    EXPECT_THAT(codes(), ElementsAre("CUKR 5,000", "KAVA 3,000"));
    user.press("F4", "HOME");
    EXPECT_THAT(codes(), ElementsAre("CUKR 5,000", "KAVA 3,000", "KELIMEK 0,000"));
    user.press("ESC"); // F4 opened the list
    user.clickCell("vykazy", 2, "Kód 1.");
    EXPECT_THAT(codes(), ElementsAre("CUKR 5,000", "KAVA 3,000", "KELIMEK 0,000")) << "the twin line";
    user.click("Součásti automatu");
    EXPECT_EQ(kinds().at(3), "Součásti");
    user.clickCell("vykazy", 3, "Kód 1.");
    EXPECT_THAT(codes(), ElementsAre("KAVA 0,000", "CUKR 0,000")) << "the machine's components, in its order";
}

TEST_F(Statements, AQuantityIsRefusedBeyondWhatIsAvailableAndWithoutItsCode) {
    openStatements();
    machineLine("A1");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Množství 1.", "5")
        .sees("Uvedené množství není k dispozici\nZboží KAVA na lokaci TR: k dispozici 3 ks.");
    user.click("OK");
    EXPECT_EQ(user.focus(), "mnoz1");
    user.type("3\n");
    cell(1, "Množství 1.", "0");
    cell(1, "Množství 1.", "2");
    EXPECT_EQ(column("Množství 1.").at(1), "2,000");

    cell(1, "Automat", "A2"); // the VENDO machine's codes go, its quantities stay
    user.clickCell("vykazy", 1, "Množství 1.").sees("Není naplněn kód zásoby.").click("OK");
    user.clickCell("vykazy", 1, "Množství 2.");
    EXPECT_EQ(user.focus(), "mnoz2");
}

// By hand: the twin line of A1 distributes what the machine's line brought, so it is not held to what the
// route's store has: 5 cups where none are left is taken there, and refused on the machine's own line.
TEST_F(Statements, TheTwinLinesQuantityIsNotHeldToWhatIsAvailable) {
    openStatements();
    machineLine("A1");
    user.clickCell("vykazy", 2, "Kód 1.").pick("kod1", "KELIMEK");
    cell(2, "Množství 1.", "5");
    EXPECT_EQ(column("Množství 1.").at(2), "5,000");
    EXPECT_EQ(column("Kód 1.").at(1), "") << "the machine's line keeps its own codes";
}

TEST_F(Statements, TheKindAndTheMachineStayInViewAcrossTheCodesAndThePreviousCounterIsTheMachines) {
    openStatements();
    machineLine("A2");
    user.clickCell("vykazy", 1, "Kód 29.").press("TAB", "TAB");
    EXPECT_EQ(user.focus(), "kod30");
    EXPECT_THAT(user.headersInView("vykazy"), testing::IsSupersetOf({"ID dokladu", "Automat", "Kód 30."}));
    EXPECT_THAT(user.headersInView("vykazy"), testing::Not(testing::Contains("Popis")));
    cell(1, "Automat", "A1");
    EXPECT_THAT(kinds(), ElementsAre("Nakládka", "Automat", "Rozdělení")) << "typed in its frozen column";

    cell(1, "Předch.stav", "7");
    EXPECT_EQ(column("Předch.stav").at(1), "1000") << "the counter of the machine's last visit";
    EXPECT_THAT(user.headersInView("vykazy"),
                testing::IsSupersetOf({"ID dokladu", "Automat", "Předch.stav"}));
}

// A code chosen on the machine's line goes to its twin; one chosen on the twin stays there.
TEST_F(Statements, ACodeIsCarriedBetweenAMachinesLineAndItsTwin) {
    openStatements();
    machineLine("A1");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    user.clickCell("vykazy", 2, "Kód 2.").pick("kod2", "CUKR");
    EXPECT_THAT(column("Kód 1."), ElementsAre("", "KAVA", "KAVA"));
    EXPECT_THAT(column("Kód 2."), ElementsAre("", "", "CUKR"));
}

TEST_F(Statements, AStatementIsSavedAsItsDocumentsAndOpenedAgain) {
    openStatements();
    EXPECT_EQ(user.text("vykaz"), "1");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "4");
    machineLine("A1");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Množství 1.", "1");
    cell(2, "Množství 1.", "2");
    cell(1, "Stav počítadla", "1120");
    cell(1, "Žetony", "6");
    user.clickCell("vykazy", 1, "Plnění");
    user.click("Skončit");

    Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0100001001")));
    const Record statement = headers.record();
    EXPECT_EQ(DocumentNumber(statement[sypohb::doklad]).text().left(4), "ID02");
    EXPECT_EQ(statement[sypohb::vcislo], "A1");
    EXPECT_EQ(statement[sypohb::vypno], 1120_d);
    EXPECT_EQ(statement[sypohb::porident], 6_d);
    EXPECT_TRUE(statement[sypohb::plneni]);
    EXPECT_TRUE(statement[sypohb::ukonceno]);
    const std::vector<Record> items = books->lines(statement[sypohb::doklad]);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0][skuchb::kod], "KAVA");
    EXPECT_EQ(items[0][skuchb::mnoz], 1_d);
    EXPECT_EQ(items[0][skuchb::distmnoz], 2_d);
    ASSERT_TRUE(headers.seek(DocumentNumber("SP0100100001")));
    EXPECT_EQ(headers.record()[sypohb::dolokace], "TR");
    const std::vector<Record> taken = books->lines(headers.record()[sypohb::doklad]);
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0][skpzhb::kod], "KAVA");
    EXPECT_EQ(taken[0][skpzhb::mnoz], 4_d);
    EXPECT_EQ(taken[0][skpzhb::lokace], "01");
    // The car had 3 and was loaded with 4 of the store's 10; 1 of them went into the machine.
    EXPECT_EQ(books->stock("KAVA", "01"), 6_d);
    EXPECT_EQ(books->stock("KAVA", "TR"), 6_d) << "3 + 4 - 1";

    openStatements("").type("vykaz", "1").press("TAB");
    EXPECT_THAT(kinds(), ElementsAre("Nakládka", "Automat", "Rozdělení"));
    EXPECT_THAT(column("Množství 1."), ElementsAre("4,000", "1,000", "2,000"));
    EXPECT_EQ(column("Stav počítadla").at(1), "1120");
    EXPECT_EQ(column("Předch.stav").at(1), "0") << "the register holds this visit's reading now";
    cell(1, "Množství 1.", "2");
    user.click("Skončit");
    EXPECT_EQ(books->lines(statement[sypohb::doklad]).at(0)[skuchb::mnoz], 2_d) << "the same document";
    EXPECT_EQ(books->stock("KAVA", "TR"), 5_d) << "one more into the machine";
}

// A VENDO machine's line takes 2 coffee back and fills 5 sugar; its twin distributed 3 sugar and 4 cups, of
// which the line fills none. By hand, one document at the car's location: KAVA a receipt of 2 (distributed
// 0), CUKR an issue of 5 (distributed 3), KELIMEK 0 (distributed 4); the car then holds 3 + 2 coffee and
// 5 - 5 sugar. The twin's sugar lowered to 2 is the same document's CUKR distributing 2.
TEST_F(Statements, AVendoMachinesLineAndItsTwinAreOneDocument) {
    openStatements();
    machineLine("A1");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    user.clickCell("vykazy", 1, "Kód 2.").pick("kod2", "CUKR");
    cell(1, "Množství 1.", "-2");
    cell(1, "Množství 2.", "5");
    user.clickCell("vykazy", 2, "Kód 3.").pick("kod3", "KELIMEK");
    cell(2, "Množství 2.", "3");
    cell(2, "Množství 3.", "4");
    user.click("Skončit");

    const auto items = [&] {
        Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
        EXPECT_TRUE(headers.seek(DocumentNumber("ID0100001001")));
        QStringList shown;
        for (const Record& item : books->lines(headers.record()[sypohb::doklad]))
            shown << QString("%1 %2 %3 %4 %5")
                         .arg(QString(item[skuchb::kod]).trimmed(), item[skuchb::skstr] ? "příjem" : "výdej",
                              item[skuchb::mnoz].toString(), item[skuchb::distmnoz].toString(),
                              item[skuchb::lokace]);
        return shown;
    };
    EXPECT_THAT(items(), testing::UnorderedElementsAre("KAVA příjem 2 0 TR", "CUKR výdej 5 3 TR",
                                                       "KELIMEK výdej 0 4 TR"));
    EXPECT_EQ(books->stock("KAVA", "TR"), 5_d);
    EXPECT_EQ(books->stock("CUKR", "TR"), 0_d);

    openStatements("").type("vykaz", "1").press("TAB");
    cell(1, "Množství 2.", "2"); // the twin: the loading took nothing and was not saved
    user.click("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správa výkazů")));
    EXPECT_THAT(items(), testing::UnorderedElementsAre("KAVA příjem 2 0 TR", "CUKR výdej 5 2 TR",
                                                       "KELIMEK výdej 0 4 TR"));
    EXPECT_EQ(books->stock("CUKR", "TR"), 0_d);
}

TEST_F(Statements, AMachineLineSavedMeanwhileInTheSameStatementKeepsItsNumber) {
    openStatements();
    machineLine("A2");
    cell(1, "Stav počítadla", "600");
    // A second window on the same new statement, as another user would have it: the menu would bring the
    // first one forward.
    user.start([] { showWindow("vykaz"); });
    user.retype("vykaz", "1").press("TAB").pick("lokace", "TR");
    machineLine("A3", 0);
    cell(0, "Stav počítadla", "250");
    user.click("Skončit");
    user.switchTo("Správa výkazů").click("Skončit");
    Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0100001002")));
    EXPECT_EQ(headers.record()[sypohb::vcislo], "A2") << "the line took the next free sequence";

    openStatements("").type("vykaz", "1").press("TAB");
    EXPECT_THAT(kinds(), ElementsAre("Automat", "Rozdělení", "Automat")) << "the loading took nothing";
    EXPECT_THAT(column("Automat"), ElementsAre("A3", "A3", "A2"));
    EXPECT_EQ(column("Stav počítadla").at(2), "600");
}

// The car's coffee is issued elsewhere while the machine's line waits to be saved: its save is refused, as an
// internal document typed by hand would be.
TEST_F(Statements, ALineThatCannotBeSavedKeepsTheWindowOpenUnlessTheUserLetsItGo) {
    openStatements();
    machineLine("A2");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Množství 1.", "3");
    books->write("ID", {{"KAVA", 2, 1, "TR"}}); // 3 - 2 leaves 1 in the car
    user.click("Skončit").sees("volných je jen 1 ks").click("OK");
    user.sees("Řádky ID0100001001 se neuložily. Zavřít výkaz i bez nich?").click("Zrušit");
    EXPECT_EQ(user.title(), "Správa výkazů");
    user.click("Skončit").sees("volných je jen 1 ks").click("OK");
    user.sees("se neuložily").click("OK");
    EXPECT_NE(user.title(), "Správa výkazů");
    EXPECT_EQ(books->stock("KAVA", "TR"), 1_d);
}

// The machine takes all 3 of the car's coffee, and then only 1: its item is cancelled and written anew in one
// save, whose stock test counts the 3 that the cancellation gives back to the car. The car then holds 2.
TEST_F(Statements, AMachineLoweredAfterTheCarGaveOutAllIsSavedAtOnce) {
    openStatements();
    machineLine("A2");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Množství 1.", "3");
    user.click("Skončit");
    ASSERT_EQ(books->stock("KAVA", "TR"), 0_d);

    openStatements("").type("vykaz", "1").press("TAB");
    cell(0, "Množství 1.", "1"); // the loading took nothing and was not saved
    user.click("Skončit");
    EXPECT_EQ(books->stock("KAVA", "TR"), 2_d);
    Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0100001001")));
    const std::vector<Record> filled = books->lines(headers.record()[sypohb::doklad]);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled.at(0)[skuchb::mnoz], 1_d);
}

// A machine that stands at no customer's is the operator's own: its statement is written to the partner
// DOLVINA, with no name.
TEST_F(Statements, AMachineWithoutACustomerIsTheOperatorsOwn) {
    addMachine("A4", "Kávovar v kanceláři", 10, {{szcisl::prkod, QString()}});
    openStatements();
    machineLine("A4");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Množství 1.", "1");
    user.click("Skončit");
    Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0100001001")));
    EXPECT_EQ(headers.record()[sypohb::prkod], "DOLVINA");
    EXPECT_EQ(headers.record()[sypohb::nazev], "");
    EXPECT_EQ(books->stock("KAVA", "TR"), 2_d) << "3 - 1 into the machine";
}

// What the documents of a statement say of it: a transfer names its locations, a machine's statement the car
// and the machine, and the project VENDO when the machine's line has a twin. Every item is priced at 1, so
// its amounts are its quantity, but goods taken back, which come in at their value, with a minus.
TEST_F(Statements, TheDocumentsNameTheRouteAndPriceTheGoodsByTheirQuantity) {
    openStatements();
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "4");
    machineLine("A1");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Množství 1.", "2");
    cell(2, "Množství 1.", "5");
    user.clickCell("vykazy", 1, "Kód 2.").pick("kod2", "CUKR");
    cell(1, "Množství 2.", "-1");
    machineLine("A2", 3);
    user.click("Skončit");

    const auto header = [](const QString& line) {
        Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
        EXPECT_TRUE(headers.seek(DocumentNumber(line))) << line.toStdString();
        return headers.record();
    };
    const Record loading = header("SP0100100001");
    EXPECT_EQ(loading[sypohb::znazev], "Hlavní sklad");
    EXPECT_EQ(loading[sypohb::donazev], "Sklad TR");
    EXPECT_EQ(loading[sypohb::prno], "TR");
    const Record vendo = header("ID0100001001");
    EXPECT_EQ(vendo[sypohb::ulice], "Sklad TR");
    EXPECT_EQ(vendo[sypohb::mesto], "A1");
    EXPECT_EQ(vendo.padded(sypohb::projekt), "VENDO     ");
    EXPECT_EQ(header("ID0100001002").padded(sypohb::projekt), "          ") << "a coffee maker, no twin";

    const auto amounts = [&](const QString& line) {
        QStringList found;
        for (const Record& item : books->lines(header(line)[sypohb::doklad]))
            found << QString("%1 %2 %3 %4 %5 %6")
                         .arg(item[skpzhb::kod].trimmed(), item[skpzhb::mnoz].toString(),
                              item[skpzhb::djcena].toString(), item[skpzhb::dcena].toString(),
                              item[skpzhb::cena].toString(), item[skpzhb::distmnoz].toString());
        return found;
    };
    // kod, MNOZ, DJCENA, DCENA, CENA, DISTMNOZ
    EXPECT_THAT(amounts("SP0100100001"), ElementsAre("KAVA 4 1 4 4 4"));
    // The sugar taken out of the machine never went into it on a statement: it comes back at what the car's
    // sugar is worth, 20 a piece.
    EXPECT_THAT(amounts("ID0100001001"), ElementsAre("KAVA 2 1 2 2 5", "CUKR 1 20 -20 -20 0"));
}

// A loading raised, lowered and raised again, each time saved: the store, the car and the machine hold what
// the last save says. The machine takes 5 of the car's 3 + 4 loaded: the car's own 3 first, then 2 of the
// loading, which can still be lowered to 2 as the car holds the rest of it.
TEST_F(Statements, ALoadingRaisedLoweredAndRaisedAgainMovesWhatItsLastSaveSays) {
    loadAndVisit("KAVA", "4", "5");
    const auto stock = [&] {
        return QString("%1 %2").arg(books->stock("KAVA", "01").toString(),
                                    books->stock("KAVA", "TR").toString());
    };
    EXPECT_EQ(stock(), "6 2") << "the store 10 - 4, the car 3 + 4 - 5";
    struct Step {
        const char* loaded;
        const char* store;
        const char* car;
    };
    // The store 10 - loaded, the car 3 + loaded - 5.
    for (const Step& step :
         {Step{"6", "4", "4"}, Step{"3", "7", "1"}, Step{"5", "5", "3"}, Step{"2", "8", "0"}}) {
        SCOPED_TRACE(step.loaded);
        openStatements("").type("vykaz", "1").press("TAB");
        cell(0, "Množství 1.", step.loaded);
        user.click("Skončit");
        EXPECT_EQ(stock(), QString("%1 %2").arg(step.store, step.car));
    }
    Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("SP0100100001")));
    QStringList live;
    for (const Record& item : books->lines(headers.record()[sypohb::doklad]))
        live << item[skpzhb::kod].trimmed() + " " + item[skpzhb::mnoz].toString();
    EXPECT_THAT(live, ElementsAre("KAVA 2")) << "one live issue";
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0100001001")));
    EXPECT_EQ(books->lines(headers.record()[sypohb::doklad]).at(0)[skuchb::mnoz], 5_d) << "the machine";

    // Below what went on into the machine the car holds none of the loading, and the save says so.
    openStatements("").type("vykaz", "1").press("TAB");
    cell(0, "Množství 1.", "1");
    user.click("Skončit").sees("vracela víc, než kolik z ní zbývá").click("OK");
    user.sees("se neuložily").click("OK");
    EXPECT_EQ(stock(), "8 0");
}

// Worked by hand. The store 01 buys MLEKO 5 at 10 and then 5 at 20. The loading takes 8 into the car: the
// whole first layer and 3 of the second, 50 + 60 = 110, which the car holds as one layer of 13.75 a piece.
// The coffee maker is filled with 6 of them, 6 × 13.75 = 82.50, and the car keeps 2 worth 27.50. Lowered to
// 7, the loading gives back the piece that it took last, of the second layer, at that layer's 20: the store
// holds 3 at 20 = 60, and the loading has drawn 50 + 2 × 20 = 90. The machine's 6 are priced again from the
// lowered layer, as the stock's re-posting prices them: 6 × 90 / 7 = 77.14, and the car's last piece is
// worth the rest of the 90, 12.86. The re-posting then finds nothing to change.
TEST_F(Statements, ALoweredLoadingGivesBackItsLastLayerAndPricesWhatTheCarGaveOutAgain) {
    books->addItem("MLEKO");
    books->write("FP", {{"MLEKO", 5, 10, "01"}});
    books->write("FP", {{"MLEKO", 5, 20, "01"}});
    loadAndVisit("MLEKO", "8", "6");
    EXPECT_THAT(books->layers("MLEKO", "01"), ElementsAre("2 / 40.00"));
    EXPECT_THAT(books->layers("MLEKO", "TR"), ElementsAre("2 / 27.50"));

    openStatements("").type("vykaz", "1").press("TAB");
    cell(0, "Množství 1.", "7");
    user.click("Skončit");
    EXPECT_THAT(books->layers("MLEKO", "01"), ElementsAre("3 / 60.00"));
    EXPECT_THAT(books->layers("MLEKO", "TR"), ElementsAre("1 / 12.86"));
    const Decimal stock = books->balance("132");

    // The administrator, alone in the firm, re-posts the stock.
    EXPECT_TRUE(repostStockAlone(user));
    EXPECT_THAT(books->layers("MLEKO", "01"), ElementsAre("3 / 60.00"));
    EXPECT_THAT(books->layers("MLEKO", "TR"), ElementsAre("1 / 12.86"));
    EXPECT_EQ(books->balance("132"), stock);
}

TEST_F(Statements, TheCarIsLoadedFilledAndEmptiedByLinesOfTheirKinds) {
    openStatements();
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "4");
    user.click("Nové nakládání auta");
    EXPECT_EQ(user.focus(), "kod1") << "a new loading waits in its first code";
    user.pick("kod1", "KAVA");
    cell(1, "Množství 1.", "2");
    machineLine("A2", 2);
    user.clickCell("vykazy", 2, "Kód 1.").pick("kod1", "KAVA");
    cell(2, "Množství 1.", "1");
    user.click("Nové vrácení zboží").pick("kod1", "CUKR");
    cell(3, "Množství 1.", "5");
    EXPECT_THAT(kinds(), ElementsAre("Nakládka", "Nakládka", "Automat", "Vrácení"));
    user.picture(inRunFolder("vykaz-druhy.png"));
    user.click("Skončit");

    const auto transfer = [](const QString& line) {
        Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
        EXPECT_TRUE(headers.seek(DocumentNumber(line))) << line.toStdString();
        return headers.record();
    };
    const auto taken = [&](const QString& line) {
        QStringList items;
        for (const Record& item : books->lines(transfer(line)[sypohb::doklad]))
            items << QString("%1 %2 %3")
                         .arg(item[skpzhb::kod].trimmed(), item[skpzhb::lokace],
                              item[skpzhb::mnoz].toString());
        return items;
    };
    EXPECT_THAT(taken("SP0100100001"), ElementsAre("KAVA 01 4"));
    EXPECT_THAT(taken("SP0100200001"), ElementsAre("KAVA 01 2"));
    EXPECT_THAT(taken("SP0100110001"), ElementsAre("CUKR TR 5"));
    // The car: KAVA 3 + 4 + 2 loaded - 1 into the machine = 8, CUKR 5 - 5 back = 0; the store: KAVA 10 - 6 =
    // 4, CUKR 5.
    EXPECT_EQ(books->stock("KAVA", "TR"), 8_d);
    EXPECT_EQ(books->stock("KAVA", "01"), 4_d);
    EXPECT_EQ(books->stock("CUKR", "TR"), 0_d);
    EXPECT_EQ(books->stock("CUKR", "01"), 5_d);
    Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("SP0100110001")));
    EXPECT_EQ(headers.record()[sypohb::zlokace], "TR");
    EXPECT_EQ(headers.record()[sypohb::dolokace], "01");

    openStatements("").type("vykaz", "1").press("TAB");
    EXPECT_THAT(kinds(), ElementsAre("Nakládka", "Nakládka", "Automat", "Vrácení"));
    EXPECT_THAT(column("Množství 1."), ElementsAre("4,000", "2,000", "1,000", "5,000"));
    EXPECT_EQ(user.text("lokace"), "TR");
    cell(0, "Množství 1.", "3");
    cell(3, "Množství 1.", "3");
    user.click("Skončit");
    EXPECT_THAT(taken("SP0100100001"), ElementsAre("KAVA 01 3"));
    EXPECT_THAT(taken("SP0100110001"), ElementsAre("CUKR TR 3"))
        << "the same transfer, two pieces fewer back";
    // One KAVA fewer loaded, two CUKR fewer back: the car KAVA 7, CUKR 2, the store KAVA 5, CUKR 3.
    EXPECT_EQ(books->stock("KAVA", "TR"), 7_d);
    EXPECT_EQ(books->stock("KAVA", "01"), 5_d);
    EXPECT_EQ(books->stock("CUKR", "TR"), 2_d);
    EXPECT_EQ(books->stock("CUKR", "01"), 3_d);
}

// The transfers move goods one way: a negative quantity would be saved as a movement that no location
// shows. A machine's line takes goods back from the machine with one.
TEST_F(Statements, ANegativeQuantityIsGoodsBackFromAMachineAndNeverATransfer) {
    openStatements();
    machineLine("A2");
    user.click("Nové vrácení zboží");
    struct Case {
        int row;
        bool refused;
    };
    for (const Case& line : {Case{0, true}, Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(kinds().at(line.row).toStdString());
        user.clickCell("vykazy", line.row, "Kód 1.").pick("kod1", "KAVA");
        cell(line.row, "Množství 1.", "-2");
        if (line.refused) {
            user.sees("nemohou mít záporné množství").click("OK");
            EXPECT_EQ(user.focus(), "mnoz1");
            user.press("HOME", "SHIFT+END").type("0\n");
        }
    }
    user.click("Skončit");
    EXPECT_EQ(books->stock("KAVA", "TR"), 5_d) << "two back from the machine";
    EXPECT_EQ(books->stock("KAVA", "01"), 10_d);
}

// Milk comes into the car at 10 and then at 30 a piece. The machine A2 takes 2 of it on one visit (2 × 10 =
// 20) and 1 on the next (30); on a third 1 is taken back out of it: it comes back into the car at the 30 at
// which the latest went in, not at 1. The car then holds its last 1 at 30 and the 1 back at 30.
TEST_F(Statements, GoodsTakenBackOutOfAMachineComeBackAtTheValueTheyWentInAt) {
    books->addItem("MLEKO");
    books->write("FP", {{"MLEKO", 2, 10, "TR"}});
    books->write("FP", {{"MLEKO", 2, 30, "TR"}});
    for (const char* taken : {"2", "1", "-1"}) {
        openStatements();
        machineLine("A2");
        user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "MLEKO");
        cell(1, "Množství 1.", taken);
        user.click("Skončit");
    }
    EXPECT_EQ(books->stock("MLEKO", "TR"), 2_d);
    EXPECT_THAT(books->layers("MLEKO", "TR"), ElementsAre("1 / 30.00", "1 / 30.00"));
    Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0100003001")));
    const std::vector<Record> back = books->lines(headers.record()[sypohb::doklad]);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0][skuchb::skstr]);
    EXPECT_EQ(back[0][skuchb::djcena], 30_d);
    EXPECT_EQ(back[0][skuchb::cena], -30_d);
}

// After a VENDO machine on one line, an ordinary machine chosen on another keeps the codes typed there, so
// that its goods are saved with their quantities.
TEST_F(Statements, AVendoMachineOnOneLineLeavesTheCodesOfAnotherAlone) {
    openStatements();
    machineLine("A1");
    user.click("Nové plnění automatu");
    user.clickCell("vykazy", 3, "Kód 1.").pick("kod1", "KAVA");
    cell(3, "Množství 1.", "2");
    cell(3, "Automat", "A2");
    EXPECT_EQ(column("Kód 1.").at(3), "KAVA");
    user.click("Skončit");
    Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0100001002")));
    const std::vector<Record> items = books->lines(headers.record()[sypohb::doklad]);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0][skuchb::mnoz], 2_d);
}

// A new statement waits for the operator to choose the car; the commands that add lines and the route's
// location each answer to a letter of their own that a Czech keyboard types with a key of its own; chosen
// again from the menu, the statement that is open comes forward as it stands.
TEST_F(Statements, TheWindowOpensOnceAndItsCommandsAnswerToTheirKeys) {
    user.choose("Servis", "Výkazy automatů");
    EXPECT_EQ(user.text("lokace"), "");
    user.press("TAB"); // the number left as it is, so the places may be chosen
    const QString czechKeys = "abcdefghijklmnopqrstuvwxyz0123456789ěščřžýáíéúů";
    std::map<QString, QChar> letters;
    QSet<QChar> distinct;
    for (const auto& [letter, caption] : user.accessKeys()) {
        EXPECT_TRUE(czechKeys.contains(letter)) << caption.toStdString();
        letters[caption] = letter;
        distinct.insert(letter);
    }
    EXPECT_EQ(distinct.size(), qsizetype(letters.size())) << "no letter serves two captions";
    for (const char* caption : {"Nové plnění automatu", "Nové vrácení zboží", "Skladová lokace"})
        EXPECT_TRUE(letters.contains(caption)) << caption;

    user.pressAccessKey("Skladová lokace");
    EXPECT_EQ(user.focus(), "lokace");
    user.pick("lokace", "TR").pressAccessKey("Nové plnění automatu");
    EXPECT_EQ(user.focus(), "automat");
    user.type("A2\n").pressAccessKey("Nové vrácení zboží");
    EXPECT_THAT(kinds(), ElementsAre("Automat", "Vrácení"));
    EXPECT_THAT(column("Automat"), ElementsAre("A2", ""));
    EXPECT_EQ(cursordata().value("ZLOKACE").text(), "TR") << "the goods come back from the chosen car";

    const QStringList open = user.windows();
    user.choose("Servis", "Výkazy automatů");
    EXPECT_EQ(user.windows(), open) << "no second statement window";
    EXPECT_EQ(user.title(), "Správa výkazů");
    EXPECT_THAT(kinds(), ElementsAre("Automat", "Vrácení"));
}

// A statement has twenty numbers for its loadings, the twentieth 20 × 100000 + 1: a twenty-first would take
// the number of another statement's line. The machines' lines have numbers of their own still.
TEST_F(Statements, AStatementTakesTwentyLoadings) {
    openStatements();
    for (int line = 2; line <= 20; ++line)
        user.click("Nové nakládání auta");
    EXPECT_EQ(user.rows("vykazy").size(), 20);
    EXPECT_EQ(column("ID dokladu").at(19), "SP0102000001");
    user.click("Nové nakládání auta").sees("Výkaz už nemá volné číslo").click("OK");
    EXPECT_EQ(user.rows("vykazy").size(), 20);
    user.click("Nové plnění automatu");
    EXPECT_EQ(column("ID dokladu").at(20), "ID0100001001");
}

// The register keeps the counter of the machine's latest visit: a statement dated before the reading that it
// holds leaves it alone, one of the same day or later replaces it.
TEST_F(Statements, TheMachineKeepsTheCounterOfItsLatestVisit) {
    const auto machine = [] {
        Cursor machines = session().firm().open("SZCISL01", "vcislo");
        EXPECT_TRUE(machines.seek(QString("A2")));
        return QString("%1 %2").arg(machines[szcisl::pocitadlo].toString(),
                                    Value(machines[szcisl::infdat]).toDisplay());
    };
    const auto visit = [&](const QString& statement, const QString& date, const QString& counter) {
        // A statement opened again shows the machine's line alone: its loading took nothing.
        int row = 0;
        if (statement.isEmpty()) {
            openStatements();
            machineLine("A2");
            cell(row = 1, "Datum", date);
        } else {
            openStatements("").retype("vykaz", statement).press("TAB");
        }
        cell(row, "Stav počítadla", counter);
        user.click("Skončit");
        return machine();
    };
    EXPECT_EQ(visit({}, "05.03.2026", "600"), "600 05.03.2026");
    EXPECT_EQ(visit({}, "10.03.2026", "650"), "650 10.03.2026");
    EXPECT_EQ(visit("1", {}, "610"), "650 10.03.2026") << "the older statement corrected";
    EXPECT_EQ(visit({}, "10.03.2026", "660"), "660 10.03.2026") << "a second visit of the day";
}

TEST_F(Statements, TheLoadingIsPrintedForTheDriver) {
    openStatements();
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "4");
    user.click("Tisk");
    EXPECT_EQ(user.title(), "Správce tisku");
    const QString file = inRunFolder("nakladka.pdf");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const QString text = pdfText(file);
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Nakládka auta"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("KAVA"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("SP0100100001"));
    EXPECT_EQ(user.title(), "Správa výkazů") << "the manager closes once it has printed";
}

// By hand: a statement of goods brought back alone, statement 1, its line 1 × 110000 + 1: "Tisk" prints that
// transfer under its own heading, with the statement's number.
TEST_F(Statements, GoodsBackArePrintedWhereTheStatementHasNoLoading) {
    openStatements("").press("TAB").pick("lokace", "TR");
    user.click("Nové vrácení zboží").pick("kod1", "CUKR");
    cell(0, "Množství 1.", "2");
    user.click("Tisk");
    const QString file = inRunFolder("vraceni.pdf");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const std::string text = pdfText(file).toStdString();
    EXPECT_THAT(text, testing::HasSubstr("Vrácení zboží"));
    EXPECT_THAT(text, testing::HasSubstr("SP0100110001"));
    EXPECT_THAT(text, testing::HasSubstr("výkaz č. 1"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("Nakládka")));
}

// The statement number is a spinner of five digits, 0 to 99999: a letter or a minus sign is not typed into
// it, and a sixth digit is told and keeps the user in the box until the number fits.
TEST_F(Statements, AStatementNumberIsItsDigitsAndAMachineOneOfTheRegister) {
    openStatements();
    for (const auto& [typed, kept] : {std::pair{"12a", "12"}, std::pair{"-1", "1"}}) {
        SCOPED_TRACE(typed);
        user.retype("vykaz", typed);
        EXPECT_EQ(user.text("vykaz"), QString(kept));
    }
    user.retype("vykaz", "123456").press("TAB");
    EXPECT_FALSE(user.notice().isEmpty()) << "six digits do not fit";
    EXPECT_EQ(user.focus(), "vykaz");
    user.retype("vykaz", "2").press("TAB");
    EXPECT_EQ(user.text("vykaz"), "2");

    machineLine("XX9", 0);
    EXPECT_EQ(user.focus(), "automat") << "a machine that the register does not know is not taken";
    EXPECT_EQ(cursordata().value("PRKOD").text().trimmed(), "");
}

// A statement typed by hand in the register of ID02 takes the customer of the machine chosen; a machine
// without one empties it, and a number that the register does not know is kept as typed.
TEST_F(Statements, AMachineChosenOnTheStatementDocumentBringsItsCustomer) {
    addMachine("A4", "Kávovar na zkoušku", 10, {{szcisl::prkod, QString()}});
    user.choose("Sklad", "Interní doklady").click("Změna aktuální jednotky").choose("02 Výkazy automatů");
    user.click("Výdej");
    EXPECT_TRUE(user.title().startsWith("Výkaz automatu")) << user.title().toStdString();
    EXPECT_EQ(user.text("cislovykazu"), "00000");
    struct Case {
        const char* machine;
        const char* customer;
    };
    for (const Case& chosen : {Case{"A2", "ALFA"}, Case{"A4", ""}, Case{"A2", "ALFA"}, Case{"XX9", "ALFA"}}) {
        SCOPED_TRACE(chosen.machine);
        user.retype("vcislo", chosen.machine).press("TAB");
        if (QString(chosen.customer).isEmpty()) {
            EXPECT_EQ(user.title(), "Obchodní partneři") << "the document wants its partner";
            user.press("ESC");
        }
        EXPECT_EQ(user.text("vcislo"), chosen.machine);
        EXPECT_EQ(user.text("prkod").trimmed(), chosen.customer);
    }
}

// The device-list button of a statement offers the customer's machines once a customer is filled: ALFA's A1,
// A2 and A3, not BETA's A5 nor A4 without a customer; with no customer every machine. Picked, a machine of
// another customer brings its own.
TEST_F(Statements, TheDeviceListOffersTheMachinesOfTheDocumentsCustomer) {
    addMachine("A4", "Kávovar na zkoušku", 10, {{szcisl::prkod, QString()}});
    books->addPartner("BETA");
    addMachine("A5", "Automat u Bety", 10, {{szcisl::prkod, QString("BETA")}});
    user.choose("Sklad", "Interní doklady").click("Změna aktuální jednotky").choose("02 Výkazy automatů");
    user.click("Výdej");
    user.click("zarizeni");
    EXPECT_EQ(user.title(), "Číselník servisovaných zařízení");
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("A1", "A2", "A3", "A4", "A5"));
    user.pick("polozky", "A5").click("vyber");
    EXPECT_EQ(user.text("vcislo"), "A5");
    EXPECT_EQ(user.text("prkod").trimmed(), "BETA");

    // A2 brings ALFA; the machine then cleared, the list opens on no machine of its own.
    user.retype("vcislo", "A2").press("TAB").tabTo("vcislo").press("CTRL+A").press("DEL").press("TAB");
    ASSERT_EQ(user.text("prkod").trimmed(), "ALFA");
    user.click("zarizeni");
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("A1", "A2", "A3"));
    user.press("ESC");
}

/// Three statements of the coffee maker A2: the first with takings, the second and third without.
class Takings : public Statements, public testing::WithParamInterface<bool> {
protected:
    void writeStatement(const QString& counter, const QString& impulses, const QString& tokens,
                        const QString& takings = {}, bool components = false) {
        openStatements();
        machineLine("A2");
        cell(1, "Stav počítadla", counter);
        cell(1, "Testovací impulsy", impulses);
        cell(1, "Žetony", tokens);
        if (!takings.isEmpty())
            cell(1, "Tržba", takings);
        if (components) {
            user.click("Součásti automatu").pick("kod1", "CUKR"); // the new line waits in its first code
            cell(2, "Množství 1.", "1");
        }
        user.click("Skončit");
    }
    void addPrices() {
        Cursor lists = openPriceLists(session().firm(), 20);
        lists.insert({{szceny::vcislo, QString("A2")},
                      {szceny::datum, Date(2026, 1, 1)},
                      {szceny::cena1, 10_d},
                      {szceny::cena3, 14_d},
                      {szceny::cenazet, 5_d}});
        lists.insert({{szceny::vcislo, QString("A2")},
                      {szceny::datum, Date(2026, 4, 1)},
                      {szceny::cena1, 20_d},
                      {szceny::cenazet, 8_d}});
        componentPrice("SK", "KAVA", 10_d, Date(2026, 1, 1));
        componentPrice("SK", "KAVA", 16_d, Date(2026, 6, 1));
        componentPrice("SK", "CUKR", 20_d, Date(2026, 1, 1));
        componentPrice("AZ", "ZET", 4_d, Date(2026, 1, 1));
        componentPrice("AZ", "ZET", 9_d, Date(2026, 6, 1));
    }
    /// A row of machine A2's components: its kind (AB a drink, SK a stock item, AZ a token), its price and
    /// the day from which it holds.
    void componentPrice(const char* typ, const char* komp, Decimal cena, Date from) {
        openComponents(session().firm())
            .insert({{szkomp::vcislo, QString("A2")},
                     {szkomp::typ, QString(typ)},
                     {szkomp::komp, QString(komp)},
                     {szkomp::cena, cena},
                     {szkomp::platiod, from}});
    }
};
INSTANTIATE_TEST_SUITE_P(Prices, Takings, testing::Bool());

// Since the statement with takings (counter 1100): counter 1500, 3 + 5 test impulses, 1 + 2 tokens. The
// price list of 1 January gives 12 on average and 5 a token. Of the component rows only the drinks' own
// ("AB") price a drink, and the machine has none: the counter is worth 0 and the takings with the tokens at
// 4, the price valid on the day of the statement and not the later one, 6000 + 3 x 4 = 6012 more.
TEST_P(Takings, TheCheckComparesTheTakingsWithTheCounterSinceTheLastTakings) {
    const bool components = GetParam();
    shell.set("NOVECENY", components, devicePlace());
    addPrices();
    writeStatement("1100", "10", "4", "300");   // not saved yet, so nothing is shown
    writeStatement("1300", "5", "2", {}, true); // with its components, which count no counter
    writeStatement("1500", "3", "1");

    openStatements("").type("vykaz", "3").press("TAB");
    EXPECT_EQ(column("Předch.stav").at(0), "1300");
    cell(0, "Tržba", components ? "6000" : "5000");
    const QString expected = components ? "Vybraná tržba:   6 000,00\r"
                                          "Vybrané žetony:      12,00\r"
                                          "Tržba dle počítadla:       0,00\r"
                                          "Rozdíl tržeb:   6 012,00\r"
                                          "Průměrná cena:       0,00\r"
                                          "Cena žetonu:       4,00\r"
                                        : "Vybraná tržba:   5 000,00\r"
                                          "Vybrané žetony:      15,00\r"
                                          "Tržba dle počítadla:   4 704,00\r"
                                          "Rozdíl tržeb:     311,00\r"
                                          "Průměrná cena:      12,00\r"
                                          "Cena žetonu:       5,00\r";
    user.sees(QString(expected +
                      "Počet žetonů:       3\rRozdíl počítadel:     400\rPočet opravných impulsů:       8\r")
                  .replace('\r', '\n'))
        .click("OK");
}

// The drinks KAVA 20 and CAJ 10 make the mean price 15; the stock item's row (100), the drinks' list (0)
// and a price of KAVA from June count nothing. Since the statement with takings (counter 1000): 100 on the
// counter less 4 test impulses at 15 is 1440, the 2 tokens at 4 are 8, and 2000 + 8 - 1440 = 568 more. The
// check shows again when the cell is left unchanged, and not for no takings.
TEST_F(Takings, TheMeanPriceIsThatOfTheDrinksAndTheCheckShowsEachTimeTheTakingsAreLeft) {
    shell.set("NOVECENY", true, devicePlace());
    componentPrice("AB", "KAVA", 20_d, Date(2026, 1, 1));
    componentPrice("AB", "KAVA", 50_d, Date(2026, 6, 1));
    componentPrice("AB", "CAJ", 10_d, Date(2026, 1, 1));
    componentPrice("SK", "KAVA", 100_d, Date(2026, 1, 1));
    componentPrice("AZ", "KAVA", 0_d, Date(2026, 1, 1));
    componentPrice("AZ", "ZET", 4_d, Date(2026, 1, 1));
    writeStatement("1000", "0", "0", "700");
    writeStatement("1100", "4", "2");

    openStatements("").type("vykaz", "2").press("TAB");
    ASSERT_EQ(column("Předch.stav").at(0), "1000");
    const QString expected = "Vybraná tržba:   2 000,00\n"
                             "Vybrané žetony:       8,00\n"
                             "Tržba dle počítadla:   1 440,00\n"
                             "Rozdíl tržeb:     568,00\n"
                             "Průměrná cena:      15,00\n"
                             "Cena žetonu:       4,00\n"
                             "Počet žetonů:       2\n"
                             "Rozdíl počítadel:     100\n"
                             "Počet opravných impulsů:       4\n";
    cell(0, "Tržba", "2000");
    user.sees(expected).click("OK");
    cell(0, "Tržba", "2000");
    user.sees(expected).click("OK");
    cell(0, "Tržba", "0"); // the driver fails on a box that shows
    EXPECT_EQ(column("Tržba").at(0), "0,00");
}

// The machine's first statements: one without takings (600, 1 test impulse, 2 tokens), then one with takings
// (700, 3 and 4). No statement with takings before them, so the counter ran from the register's 500, which
// the first statement took and keeps when it is opened and saved again: 200 less 4 test impulses at 27,50
// (the drinks of 25 and 30) is 5 390, the 6 tokens at 20 are 120, and 4 800 + 120 − 5 390 leaves the machine
// 470 short.
TEST_F(Takings, AMachinesFirstStatementsAreCheckedFromItsRegistersReading) {
    shell.set("NOVECENY", true, devicePlace());
    componentPrice("AB", "ESPRESSO", 25_d, Date(2026, 1, 1));
    componentPrice("AB", "CAPPUCCINO", 30_d, Date(2026, 1, 1));
    componentPrice("AZ", "ZET", 20_d, Date(2026, 1, 1));
    writeStatement("600", "1", "2");
    writeStatement("700", "3", "4");

    openStatements("").type("vykaz", "1").press("TAB");
    EXPECT_EQ(column("Předch.stav").at(0), "0") << "the register holds this visit's reading now";
    cell(0, "Popis", "ranní návštěva");
    user.click("Skončit");
    openStatements("").type("vykaz", "2").press("TAB");
    cell(0, "Tržba", "4800");
    user.sees("Vybraná tržba:   4 800,00\n"
              "Vybrané žetony:     120,00\n"
              "Tržba dle počítadla:   5 390,00\n"
              "Rozdíl tržeb:    -470,00\n"
              "Průměrná cena:      27,50\n"
              "Cena žetonu:      20,00\n"
              "Počet žetonů:       6\n"
              "Rozdíl počítadel:     200\n"
              "Počet opravných impulsů:       4\n")
        .click("OK");
}

} // namespace
} // namespace tavelorn
