// A route operator's December in the sample vending firm, made as a user makes it today, in December 2027,
// with its books from 1 January 2027 (the sample's January 2026 is the firm's January), typed as the operator
// types it: the car of the route Brno-sever is loaded from the central store, the operator's own coffee maker
// in the office and the VENDO machine in the technology park are filled from it, their counters and takings
// read, what is left goes back to the store, the loading and the return are lowered and saved again, the
// month's route report is printed, and the year's closing carries what the machines hold into the next year.
//
// The hand working. The sample begins with the central store 01 holding KAVA 40 kg, CUKR 50 kg and KELIMEK
// 5 000 pieces, and the car T1 KAVA 4 kg and CUKR 2.5 kg, KAVA at 389 a kg, CUKR at 24, KELIMEK at 0.62.
//
//   statement 1, 1 December         store 01                car T1                 machines
//   loading KAVA 6, KELIMEK 200     KAVA 34, KELIMEK 4 800  KAVA 10, KELIMEK 200
//   NA-0301 KAVA 1, KELIMEK 50                              KAVA 9, KELIMEK 150    NA-0301 KAVA 1, KELIMEK 50
//   NA-0102 KAVA 2, CUKR 1                                  KAVA 7, CUKR 1.5       NA-0102 KAVA 2, CUKR 1
//     (its twin: KAVA 1.5 and CUKR 0.5 distributed)
//   back KAVA 3, CUKR 1.5           KAVA 37, CUKR 51.5      KAVA 4, CUKR 0
//   loading lowered to KAVA 5       KAVA 38                 KAVA 3
//   back lowered to KAVA 2.5        KAVA 37.5               KAVA 3.5
//
// The car's coffee leaves it oldest first: the machines' 3 kg come from the 4 it held, the return's 3 from
// the 1 left of them and 2 of the loading's 6. The loading's 4 still in the car let it be lowered by 1, which
// goes back to the store at the loading's 389; the machines and the return keep what they took. The return's
// 0.5 goes back into the car from the loading's coffee that it took last.
//
// The counters: NA-0301 from 420 in the register to 610, NA-0102 from 15 320 to 15 610 with 3 tokens and
// 1 200 of takings; the own machine has no takings.
//
// The closing carries, of each machine, what its statements since its last takings brought into it: NA-0301
// has taken none, so its one statement counts whole: KAVA 1 worth 389, KELIMEK 50 worth 31. NA-0102 is a
// VENDO machine, whose statement with takings counts with what it distributed: KAVA 2 + 1.5 worth 2 × 389 =
// 778, CUKR 1 + 0.5 worth 24.

#include "sample_firm_story.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/installation/install.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <QTemporaryDir>

#include "line_kinds.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The vending sample's firm with what its statements moved: the stock at a location, what a statement put
/// into a machine and what the year's closing carries.
class SampleFirmStory : public VendingSampleFirm {
protected:
    explicit SampleFirmStory(Date today) : VendingSampleFirm(today) {}

    /// The stock of the codes at the location: "KAVA 37, CUKR 51.5".
    QString stock(const QString& location, const QStringList& codes) const {
        QStringList found;
        for (const QString& code : codes)
            found << code + " " + books->stock(code, location).toString();
        return found.join(", ");
    }
    /// What a machine's statement put into it: "KAVA 2 / 1.5".
    QStringList filled(const QString& line) const {
        QStringList found;
        for (const Record& item : books->lines(header(line)[sypohb::doklad]))
            found << QString("%1 %2 / %3")
                         .arg(item[skuchb::kod].trimmed(), item[skuchb::mnoz].toString(),
                              item[skuchb::distmnoz].toString());
        return found;
    }
    /// What the next year's closing store receives for each machine: "NA-0102-KAVA 3.5 / 778".
    QStringList carried(Database& next) const {
        QStringList found;
        const Unit internal(next, "ID", "01");
        Cursor serials = internal.open(skschb::table, "cislouc");
        for (const Record& line : internal.open(skuchb::table, "cislouc").all()) {
            if (line[skuchb::zruseno] || line[skuchb::lokace] != "UZ" || !line[skuchb::skstr])
                continue;
            serials.seek(line[skuchb::cislouc]);
            found << QString("%1 %2 / %3")
                         .arg(serials[skschb::scislo].trimmed(), line[skuchb::mnoz].toString(),
                              line[skuchb::cena].toString());
        }
        found.sort();
        return found;
    }
};

class SampleMonthStory : public SampleFirmStory {
protected:
    SampleMonthStory() : SampleFirmStory(Date(2027, 1, 4)) {}
};

class RouteMonthStory : public SampleFirmStory {
protected:
    RouteMonthStory() : SampleFirmStory(Date(2027, 12, 1)) {
        // The operator's own coffee maker in its office stands at no customer's.
        Unit(session().firm(), "SZ", "01")
            .open(szcisl::table)
            .insert({{szcisl::vcislo, "NA-0301"},
                     {szcisl::popis, "Kávovar v kanceláři"},
                     {szcisl::prno, "01"},
                     {szcisl::pocitadlo, 420},
                     {szcisl::infdat, Date(2027, 11, 2)}});
    }
};

TEST_F(RouteMonthStory, TheCarTheMachinesTheTakingsAndTheYearsEnd) {
    const QStringList goods{"KAVA", "CUKR", "KELIMEK"};
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    EXPECT_EQ(user.text("vykaz"), "0") << "a new statement, which its first line numbers";
    user.tabTo("lokace").pick("lokace", "T1");
    user.pressAccessKey("Nové nakládání auta");
    EXPECT_EQ(user.text("vykaz"), "1");

    // The loading, saved as the operator goes on to the first machine, so that the cups are in the car.
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    user.clickCell("vykazy", 0, "Kód 2.").pick("kod2", "KELIMEK");
    cell(0, "Množství 1.", "6");
    cell(0, "Množství 2.", "200");
    user.pressAccessKey("Nové plnění automatu").type("NA-0301\n");
    EXPECT_EQ(stock("01", goods), "KAVA 34, CUKR 50, KELIMEK 4800");
    EXPECT_EQ(stock("T1", goods), "KAVA 10, CUKR 2.5, KELIMEK 200");

    // The own machine: no customer, no takings.
    EXPECT_THAT(column("Partner"), ElementsAre("T1", "")) << "the loading goes into the car";
    EXPECT_EQ(column("Předch.stav").at(1), "420");
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    user.clickCell("vykazy", 1, "Kód 2.").pick("kod2", "KELIMEK");
    cell(1, "Množství 1.", "1");
    cell(1, "Množství 2.", "50");
    cell(1, "Stav počítadla", "610");

    // The VENDO machine, with its twin of what it distributed, and its takings.
    user.pressAccessKey("Nové plnění automatu").type("NA-0102\n");
    EXPECT_EQ(column("Předch.stav").at(2), "15320");
    user.clickCell("vykazy", 2, "Kód 1.").pick("kod1", "KAVA");
    user.clickCell("vykazy", 2, "Kód 2.").pick("kod2", "CUKR");
    cell(2, "Množství 1.", "2");
    cell(2, "Množství 2.", "1");
    cell(2, "Stav počítadla", "15610");
    cell(2, "Žetony", "3");
    cell(2, "Tržba", "1200");
    cell(3, "Množství 1.", "1.5");
    cell(3, "Množství 2.", "0.5");

    // What is left goes back to the store.
    user.pressAccessKey("Nové vrácení zboží").pick("kod1", "KAVA");
    user.clickCell("vykazy", 4, "Kód 2.").pick("kod2", "CUKR");
    cell(4, "Množství 1.", "3");
    cell(4, "Množství 2.", "1.5");
    EXPECT_THAT(lineKinds(user), ElementsAre("Nakládka", "Automat", "Automat", "Rozdělení", "Vrácení"));
    user.click("Skončit");

    EXPECT_EQ(stock("01", goods), "KAVA 37, CUKR 51.5, KELIMEK 4800");
    EXPECT_EQ(stock("T1", goods), "KAVA 4, CUKR 0, KELIMEK 150");
    EXPECT_THAT(filled("ID0100001001"), ElementsAre("KAVA 1 / 0", "KELIMEK 50 / 0"));
    EXPECT_THAT(filled("ID0100001002"), ElementsAre("KAVA 2 / 1.5", "CUKR 1 / 0.5"));
    const Record own = header("ID0100001001"), vendo = header("ID0100001002");
    EXPECT_EQ(own[sypohb::prkod], "DOLVINA");
    EXPECT_EQ(own[sypohb::vypno], 610_d);
    EXPECT_EQ(vendo[sypohb::vypno], 15610_d);
    EXPECT_EQ(vendo[sypohb::porident], 3_d);
    EXPECT_EQ(vendo[sypohb::fdevcastka], 1200_d);
    EXPECT_EQ(vendo[sypohb::projekt], "VENDO");
    EXPECT_EQ(machine("NA-0301"), "610 01.12.2027");
    EXPECT_EQ(machine("NA-0102"), "15610 01.12.2027");

    // Only 5 kg were loaded: the loading is lowered though its coffee has gone on from the car, as the car
    // still holds 4 kg of it.
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    user.retype("vykaz", "1").press("TAB");
    EXPECT_THAT(column("Množství 1."), ElementsAre("6,000", "1,000", "2,000", "1,500", "3,000"));
    cell(0, "Množství 1.", "5");
    user.click("Skončit");
    EXPECT_EQ(stock("01", goods), "KAVA 38, CUKR 51.5, KELIMEK 4800");
    EXPECT_EQ(stock("T1", goods), "KAVA 3, CUKR 0, KELIMEK 150");

    // Only 2.5 kg of coffee came back: the return is lowered and saved again.
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    user.retype("vykaz", "1").press("TAB");
    EXPECT_THAT(column("Množství 1."), ElementsAre("5,000", "1,000", "2,000", "1,500", "3,000"));
    cell(4, "Množství 1.", "2.5");
    user.click("Skončit");
    EXPECT_EQ(stock("01", goods), "KAVA 37.5, CUKR 51.5, KELIMEK 4800");
    EXPECT_EQ(stock("T1", goods), "KAVA 3.5, CUKR 0, KELIMEK 150");
    EXPECT_THAT(filled("ID0100001002"), ElementsAre("KAVA 2 / 1.5", "CUKR 1 / 0.5"))
        << "the machines keep theirs";

    // The month's statements by commodity, from the route reports.
    user.choose("Servis", "Sestavy", "Výkazy podle komodit");
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.12.2027,31.12.2027\t");
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Automat"), ElementsAre("NA-0301", "NA-0102"));
    EXPECT_THAT(user.column("zobraz", "Počítadlo"), ElementsAre("610", "15 610"));
    EXPECT_THAT(user.column("zobraz", "Tržba"), ElementsAre("0,00", "1 200,00"));
    // A column for each of the firm's commodities, which the shipped view cannot name.
    EXPECT_THAT(user.column("zobraz", "KAVA"), ElementsAre("1,000", "2,000"));
    EXPECT_THAT(user.column("zobraz", "CUKR"), ElementsAre("0,000", "1,000"));
    EXPECT_THAT(user.column("zobraz", "KELIMKY"), ElementsAre("50,000", "0,000"));
    user.picture(inRunFolder("mesic-trasy.png"));
    user.click("Zavřít");
    const QString file = inRunFolder("mesic-trasy.pdf");
    user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const std::string printed = pdfText(file, true).toStdString();
    EXPECT_THAT(printed, HasSubstr("1 200,00"));
    for (const char* commodity : {"KAVA", "CUKR", "KELIMKY", "MICHATKA", "50,000"})
        EXPECT_THAT(printed, HasSubstr(commodity));
    user.click("Skončit");

    // The year's end: the next year's firm, its code lists and what the machines hold.
    Clock::set(DateTime(Date(2027, 12, 31), 16, 0, 0));
    QTemporaryDir outside;
    const QString nextFolder = asFolder(outside.path() + "/FIRMA2028");
    GENFIRMU(session().gfino, {Date(2027, 12, 31), nextFolder, 20280001});
    registry().call("PRENESCISL", {Value(session().gfino)});
    registry().call("PRENESDOLVINA", {Value("INTERN"), Value("701")});
    EXPECT_THAT(carried(Database::at(nextFolder)),
                ElementsAre("NA-0102-CUKR 1.5 / 24", "NA-0102-KAVA 3.5 / 778", "NA-0301-KAVA 1 / 389",
                            "NA-0301-KELIMEK 50 / 31"));
}

// The sample's own month, in a firm made from it on 4 January 2027, its first month, walked as the sample's
// README walks it. The machines' last readings stand at the end of December: NA-0101 at 48 210.
//
//   statement 1, 4 January            store 01                         car T1
//   opening                           MLEKO 20, KELIMEK 5 000          KAVA 4, CUKR 2.5
//   loading MLEKO 2, KELIMEK 300      MLEKO 18, KELIMEK 4 700          + MLEKO 2, KELIMEK 300
//   NA-0101 KAVA 1.5, MLEKO 0.5,                                       KAVA 2.5, CUKR 1.5, MLEKO 1.5,
//     CUKR 1, KELIMEK 200                                              KELIMEK 100
//   back MLEKO 1.5, KELIMEK 100       MLEKO 19.5, KELIMEK 4 800        KAVA 2.5, CUKR 1.5, MLEKO 0, KELIMEK 0
//
// NA-0101 goes from 48 210 to 48 410 with 4 test impulses, 6 tokens and 4 800 of takings. Its drinks cost 25
// and 30, 27,50 on average, and a token 20: the counter is worth (200 − 4) × 27,50 = 5 390, the tokens
// 6 × 20 = 120, and 4 800 + 120 − 5 390 leaves the machine 470 short. Its register then holds 48 410 of
// 4 January, which the next day's statement proposes; that visit reads 48 520 and fills nothing.
//
// The list by commodity over January: the first visit with CUKR 1, KAVA 1,5, KELIMKY 200 and MLEKO 0,5,
// the second with nothing.
TEST_F(SampleMonthStory, TheFirstStatementIsCheckedFromTheRegisterWhichItMovesOn) {
    const QStringList goods{"KAVA", "MLEKO", "CUKR", "KELIMEK"};
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    EXPECT_EQ(user.text("vykaz"), "0");
    // As the sample's README has it: the number left at 0, the car chosen, a loading added and typed.
    EXPECT_EQ(user.text("lokace"), "");
    user.press("TAB").pressAccessKey("Skladová lokace");
    EXPECT_EQ(user.focus(), "lokace");
    user.pick("lokace", "T1").pressAccessKey("Nové nakládání auta");
    EXPECT_EQ(user.text("vykaz"), "1");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "MLEKO");
    user.clickCell("vykazy", 0, "Kód 2.").pick("kod2", "KELIMEK");
    cell(0, "Množství 1.", "2");
    cell(0, "Množství 2.", "300");

    user.pressAccessKey("Nové plnění automatu").type("NA-0101\n");
    EXPECT_EQ(stock("01", goods), "KAVA 40, MLEKO 18, CUKR 50, KELIMEK 4700");
    EXPECT_EQ(stock("T1", goods), "KAVA 4, MLEKO 2, CUKR 2.5, KELIMEK 300");
    EXPECT_EQ(column("Partner").at(1), "NEMOCNICE");
    EXPECT_EQ(column("Předch.stav").at(1), "48210");
    const QStringList filled{"KAVA", "MLEKO", "CUKR", "KELIMEK"};
    for (int slot = 1; slot <= 4; ++slot)
        user.clickCell("vykazy", 1, QString("Kód %1.").arg(slot))
            .pick(QString("kod%1").arg(slot), filled[slot - 1]);
    cell(1, "Množství 1.", "1.5");
    cell(1, "Množství 2.", "0.5");
    cell(1, "Množství 3.", "1");
    cell(1, "Množství 4.", "200");
    cell(1, "Stav počítadla", "48410");
    cell(1, "Testovací impulsy", "4");
    cell(1, "Žetony", "6");
    cell(1, "Tržba", "4800"); // not saved yet, so nothing is checked

    user.pressAccessKey("Nové vrácení zboží").pick("kod1", "MLEKO");
    user.clickCell("vykazy", 2, "Kód 2.").pick("kod2", "KELIMEK");
    cell(2, "Množství 1.", "1.5");
    cell(2, "Množství 2.", "100");
    user.click("Skončit");
    EXPECT_EQ(stock("01", goods), "KAVA 40, MLEKO 19.5, CUKR 50, KELIMEK 4800");
    EXPECT_EQ(stock("T1", goods), "KAVA 2.5, MLEKO 0, CUKR 1.5, KELIMEK 0");
    EXPECT_EQ(machine("NA-0101"), "48410 04.01.2027");

    // The takings checked once the statement is saved.
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    user.retype("vykaz", "1").press("TAB");
    EXPECT_EQ(column("Předch.stav").at(1), "0") << "the register holds the visit's reading now";
    cell(1, "Tržba", "4800");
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
    user.click("Skončit");

    // The next day's statement proposes the counter that the first one left in the register.
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    EXPECT_EQ(user.text("vykaz"), "0");
    user.retype("datum", "05.01.2027");
    user.pressAccessKey("Skladová lokace").pick("lokace", "T1");
    user.pressAccessKey("Nové plnění automatu").type("NA-0101\n");
    EXPECT_EQ(user.text("vykaz"), "2");
    EXPECT_EQ(column("Předch.stav").at(0), "48410");
    cell(0, "Stav počítadla", "48520");
    user.click("Skončit");
    EXPECT_EQ(machine("NA-0101"), "48520 05.01.2027");

    user.choose("Servis", "Sestavy", "Výkazy podle komodit");
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.1.2027,31.1.2027\t");
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Automat"), ElementsAre("NA-0101", "NA-0101"));
    EXPECT_THAT(user.column("zobraz", "Počítadlo"), ElementsAre("48 410", "48 520"));
    EXPECT_THAT(user.column("zobraz", "Tržba"), ElementsAre("4 800,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "CUKR"), ElementsAre("1,000", "0,000"));
    EXPECT_THAT(user.column("zobraz", "KAVA"), ElementsAre("1,500", "0,000"));
    EXPECT_THAT(user.column("zobraz", "KELIMKY"), ElementsAre("200,000", "0,000"));
    EXPECT_THAT(user.column("zobraz", "MLEKO"), ElementsAre("0,500", "0,000"));
    for (const char* none : {"CAJ", "COKO", "MICHATKA"})
        EXPECT_THAT(user.column("zobraz", none), ElementsAre("0,000", "0,000")) << none;
    user.picture(inRunFolder("komodity.png"));
    user.click("Zavřít");
    const QString file = inRunFolder("komodity.pdf");
    user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const std::string printed = pdfText(file, true).toStdString();
    for (const char* shown : {"NA-0101", "4 800,00", "CAJ", "KELIMKY", "MLEKO", "200,000", "1,500", "0,500"})
        EXPECT_THAT(printed, HasSubstr(shown));
    user.click("Skončit");
}

// A route driven on what the car T1 held from the last month, with no loading: NA-0101 is filled with KAVA
// 1,5 from it, 0,5 of its 2,5 kg CUKR goes back to the store, and the car is left with KAVA 2,5 and CUKR 2.
// Opened again, the statement is still that of the car: its machine's takings are checked as on the first
// statement (470 short), the loading that was forgotten goes into T1 (MLEKO 2 from the store's 20), and a
// second visit of NA-0101 on the way is filled from the car too (MLEKO 0,5), which leaves it MLEKO 1,5.
TEST_F(SampleMonthStory, AStatementWithoutALoadingKeepsItsCarWhenOpenedAgain) {
    const QStringList goods{"KAVA", "MLEKO", "CUKR"};
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    user.press("TAB").pressAccessKey("Skladová lokace").pick("lokace", "T1");
    user.pressAccessKey("Nové plnění automatu").type("NA-0101\n");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1.5");
    cell(0, "Stav počítadla", "48410");
    cell(0, "Testovací impulsy", "4");
    cell(0, "Žetony", "6");
    cell(0, "Tržba", "4800");
    user.pressAccessKey("Nové vrácení zboží").pick("kod1", "CUKR");
    cell(1, "Množství 1.", "0.5");
    user.click("Skončit");
    EXPECT_EQ(stock("01", goods), "KAVA 40, MLEKO 20, CUKR 50.5");
    EXPECT_EQ(stock("T1", goods), "KAVA 2.5, MLEKO 0, CUKR 2");

    user.chooseByKeys({"Servis", "Výkazy automatů"});
    user.retype("vykaz", "1").press("TAB");
    EXPECT_EQ(user.text("lokace"), "T1");
    EXPECT_THAT(lineKinds(user), ElementsAre("Automat", "Vrácení"));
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
    user.pressAccessKey("Nové nakládání auta").pick("kod1", "MLEKO");
    cell(2, "Množství 1.", "2");
    user.pressAccessKey("Nové plnění automatu").type("NA-0101\n");
    user.clickCell("vykazy", 3, "Kód 1.").pick("kod1", "MLEKO");
    cell(3, "Množství 1.", "0.5");
    cell(3, "Stav počítadla", "48450");
    user.click("Skončit");
    EXPECT_EQ(stock("01", goods), "KAVA 40, MLEKO 18, CUKR 50.5");
    EXPECT_EQ(stock("T1", goods), "KAVA 2.5, MLEKO 1.5, CUKR 2");
    EXPECT_EQ(header("SP0100100001")[sypohb::dolokace], "T1");
    EXPECT_EQ(header("ID0100001002")[sypohb::zlokace], "T1");
}

// A statement whose saved visit names no source location in its header, as an older version stored it, is
// still that of the car that its items came from.
TEST_F(SampleMonthStory, AStatementWithoutALoadingTakesItsCarFromItsItemsWhereItsHeaderNamesNone) {
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    user.press("TAB").pressAccessKey("Skladová lokace").pick("lokace", "T1");
    user.pressAccessKey("Nové plnění automatu").type("NA-0101\n");
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    cell(0, "Množství 1.", "1.5");
    cell(0, "Stav počítadla", "48410");
    user.click("Skončit");
    user.start([] {
        Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
        ASSERT_TRUE(headers.seek(DocumentNumber("ID0100001001")));
        headers.update({{sypohb::zlokace, QString()}});
    });

    user.chooseByKeys({"Servis", "Výkazy automatů"});
    user.retype("vykaz", "1").press("TAB");
    EXPECT_EQ(user.text("lokace"), "T1");
    user.pressAccessKey("Nové plnění automatu");
    EXPECT_THAT(lineKinds(user), ElementsAre("Automat", "Automat"));
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
