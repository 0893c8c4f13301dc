// The settings, drink list and placement windows of a vending machine, worked from what the user sees and
// what the document keeps: the boxes' widths and defaults, a user without the right to edit, drinks that the
// list repeats or no longer has, and a description that held other text.

#include "described_machine.h"
#include "platform/files/files.h"
#include "support/box_widths.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class MachineSettingsEdges : public DescribedMachine {
protected:
    /// A number typed over the box's range is refused with the layer's notice, and the user stays in the box.
    void expectRefused(const QString& box, const QString& typed, const QString& range) {
        user.retype(box, typed).press("TAB");
        const QString told = user.notice();
        EXPECT_TRUE(told.contains(range) || told.contains("Číslo se do pole nevejde.")) << told.toStdString();
        EXPECT_EQ(user.focus(), box);
    }
    /// Shown only: a text box read-only, any other control disabled.
    void expectShownOnly(const QStringList& controls) {
        for (const QString& control : controls) {
            SCOPED_TRACE(control.toStdString());
            EXPECT_TRUE(user.isReadOnly(control) || !user.isEnabled(control));
        }
        EXPECT_TRUE(user.isEnabled("Zavřít"));
    }
};

// A new machine's settings: nothing ticked, the first foil and the internal store chosen; the contact boxes
// take 20 characters, an item code 15 in capitals, a price 0 to 999.
TEST_F(MachineSettingsEdges, TheOptionsStartAtTheirDefaultsAndTheBoxesTakeTheirWidths) {
    window("desckava3");
    newDescribed();
    EXPECT_EQ(user.title(), "Popis zařízení");
    for (const char* box : {"mpz", "mpi", "klicea", "klicevz", "klicek", "Check10", "Check69"})
        EXPECT_FALSE(user.isChecked(box)) << box;
    EXPECT_TRUE(user.isChecked("Bez fólie"));
    EXPECT_TRUE(user.isChecked("Ano"));
    EXPECT_EQ(user.text("ojm"), "");
    EXPECT_EQ(user.text("cena10"), "0");
    for (const char* box : {"cena10", "kod10", "cena69", "kod69"})
        EXPECT_TRUE(user.isReadOnly(box)) << box << " of an unticked slot";

    user.check("Check25");
    expectBoxesTakeTheirWidths(user, {{"ojm", 20, "Jaroslav Dvořáček Ml"},
                                      {"otel", 20, "+420 602 111 222 333"},
                                      {"kod25", 15, "espresso-velke1", "ESPRESSO-VELKE1"}});
    user.retype("cena25", "999").press("TAB");
    EXPECT_EQ(user.text("cena25"), "999");
    expectRefused("cena25", "1000", "Zadejte číslo od 0 do 999.");
}

// By hand: a slot priced 9 without its code is stored with its price and read back unticked; an editable
// window would write it as 18 blanks on closing. Opened for a change by a user without the right to edit the
// description, the window only shows, and the slot keeps its price.
TEST_F(MachineSettingsEdges, WithoutTheRightToEditTheWindowOnlyShowsAndWritesNothing) {
    window("desckava3");
    newDescribed();
    user.check("Check25").retype("cena25", "12").type("kod25", "KAVA").press("TAB");
    user.check("Check60").retype("cena60", "9").press("TAB");
    user.check("mpz");
    closeAndSave();

    firm.set("EDITPOPIS", false, {"SZ"});
    reopened(true);
    EXPECT_TRUE(user.isChecked("Check25"));
    EXPECT_EQ(user.text("cena60"), "9");
    expectShownOnly({"Check25", "cena25", "kod25", "Check60", "cena60", "mpz", "mpi", "Bez fólie", "Dolvina",
                     "Ano", "Ne", "klicea", "klicevz", "klicek", "ojm", "otel"});
    closeAndSave();

    firm.set("EDITPOPIS", true, {"SZ"});
    reopened(false);
    EXPECT_EQ(user.text("cena60"), "9") << "nothing was written";
    EXPECT_TRUE(user.isChecked("mpz"));
    EXPECT_EQ(user.text("kod25"), "KAVA");
}

// The drinks on the menu open ticked, their price boxes editable while the document is changed.
TEST_F(MachineSettingsEdges, TheDrinksOnTheMenuOpenTickedWithTheirPricesEditable) {
    window("desckava");
    newDescribed();
    user.check("Check5").retype("cena5", "15").press("TAB");
    closeAndSave();
    reopened(true);
    EXPECT_TRUE(user.isChecked("Check5"));
    EXPECT_FALSE(user.isReadOnly("cena5"));
    EXPECT_TRUE(user.isReadOnly("cena4")) << "not on the menu";
    user.check("Check5", false).press("TAB");
    EXPECT_TRUE(user.isReadOnly("cena5"));
    closeAndSave();
    reopened(false);
    EXPECT_FALSE(user.isChecked("Check5")) << "unticked, not written";
}

// A drink list with ESPR twice and a line of three characters. The second ESPR priced 30 "velké" writes one
// entry of ESPR, and both of its rows show it; a price set back to 0 takes a drink off, its description too.
TEST_F(MachineSettingsEdges, TheDrinkListShowsRepeatedKeysAlikeAndAPriceOfZeroTakesADrinkOff) {
    window("desckava4");
    writeText("KAVACONF.INI", "ESPR Espresso\r\nESPR Espresso dvojité\r\nABC\r\nCOKO Horká čokoláda\r\n",
              CodePage::Cp1250);
    newDescribed();
    EXPECT_EQ(user.column("nabidka", "Název"),
              (QStringList{"Espresso", "Espresso dvojité", "", "Horká čokoláda"}))
        << "a line of fewer than six characters is a drink without a name";
    EXPECT_EQ(user.column("nabidka", "Cena"), (QStringList{"0", "0", "0", "0"}));
    EXPECT_TRUE(user.isChecked("Bez fólie")) << "no stored menu, the options at their defaults";
    cell(1, "Cena", "30");
    cell(1, "Popis", "velké");
    cell(3, "Cena", "45");
    cell(3, "Popis", "s mlékem");
    closeAndSave();

    reopened(true);
    EXPECT_EQ(user.column("nabidka", "Cena"), (QStringList{"30", "30", "0", "45"}));
    EXPECT_EQ(user.column("nabidka", "Popis"), (QStringList{"velké", "velké", "", "s mlékem"}));
    cell(3, "Cena", "0");
    closeAndSave();
    reopened(false);
    EXPECT_EQ(user.column("nabidka", "Cena"), (QStringList{"30", "30", "0", "0"}));
    EXPECT_EQ(user.column("nabidka", "Popis").at(3), "") << "off the menu, its description with it";
}

// A drink taken out of the list leaves the menu when the window is next closed for a change; put back, it
// is no longer priced.
TEST_F(MachineSettingsEdges, ADrinkTakenOutOfTheListLeavesTheMenu) {
    window("desckava4");
    writeText("KAVACONF.INI", "ESPR Espresso\r\nCOKO Horká čokoláda\r\n", CodePage::Cp1250);
    newDescribed();
    cell(0, "Cena", "25");
    cell(1, "Cena", "40");
    closeAndSave();

    writeText("KAVACONF.INI", "ESPR Espresso\r\n", CodePage::Cp1250);
    reopened(true);
    EXPECT_EQ(user.column("nabidka", "Název"), (QStringList{"Espresso"}));
    closeAndSave();
    writeText("KAVACONF.INI", "ESPR Espresso\r\nCOKO Horká čokoláda\r\n", CodePage::Cp1250);
    reopened(false);
    EXPECT_EQ(user.column("nabidka", "Cena"), (QStringList{"25", "0"}));
}

// Opened on a document that is not being changed, the drink list's price and description cannot be typed.
TEST_F(MachineSettingsEdges, TheDrinkListOfADocumentNotBeingChangedOnlyShows) {
    window("desckava4");
    writeText("KAVACONF.INI", "ESPR Espresso\r\n", CodePage::Cp1250);
    newDescribed();
    cell(0, "Cena", "25");
    cell(0, "Popis", "malé");
    closeAndSave();
    reopened(false);
    cell(0, "Cena", "99");
    cell(0, "Popis", "velké");
    EXPECT_EQ(user.column("nabidka", "Cena").at(0), "25");
    EXPECT_EQ(user.column("nabidka", "Popis").at(0), "malé");
    expectShownOnly(
        {"mpz", "mpi", "Bez fólie", "Dolvina", "Ano", "Ne", "klicea", "klicevz", "klicek", "ojm", "otel"});
}

// The drink list's description takes 30 characters and its price three digits.
TEST_F(MachineSettingsEdges, TheDrinkListsCellsTakeTheirWidths) {
    window("desckava4");
    writeText("KAVACONF.INI", "ESPR Espresso\r\n", CodePage::Cp1250);
    newDescribed();
    const QString thirty = "Espresso z čerstvě mletých zrn";
    ASSERT_EQ(thirty.size(), 30);
    cell(0, "Popis", thirty);
    EXPECT_EQ(user.column("nabidka", "Popis").at(0), thirty);
    cell(0, "Popis", thirty + "x");
    EXPECT_THAT(user.notice().toStdString(), testing::HasSubstr("Nejvyšší počet znaků je 30"));
    user.press("ESC");
    EXPECT_EQ(user.column("nabidka", "Popis").at(0), thirty);
    cell(0, "Cena", "999");
    EXPECT_EQ(user.column("nabidka", "Cena").at(0), "999");
    cell(0, "Cena", "1000");
    const QString told = user.notice();
    EXPECT_TRUE(told.contains("Zadejte číslo od 0 do 999.") || told.contains("Číslo se do pole nevejde."))
        << told.toStdString();
    user.press("ESC");
    EXPECT_EQ(user.column("nabidka", "Cena").at(0), "999");
}

// The placement's boxes: floor and movers 0 to 99, the lengths 0 to 9999, the drilling 100 characters.
TEST_F(MachineSettingsEdges, ThePlacementsBoxesTakeTheirRanges) {
    window("desckava1");
    newDescribed();
    EXPECT_EQ(user.title(), "Popis zařízení");
    struct Range {
        const char* box;
        const char* largest;
        const char* over;
        const char* message;
    };
    for (const Range& r : {Range{"patro", "99", "100", "Zadejte číslo od 0 do 99."},
                           Range{"steh", "99", "100", "Zadejte číslo od 0 do 99."},
                           Range{"pv", "9999", "10000", "Zadejte číslo od 0 do 9999."},
                           Range{"pel", "9999", "10000", "Zadejte číslo od 0 do 9999."}}) {
        SCOPED_TRACE(r.box);
        expectRefused(r.box, r.over, r.message);
        user.retype(r.box, r.largest).press("TAB");
    }
    expectBoxesTakeTheirWidths(user, {{"vrt", 100, QString("v").repeated(100)}});
    closeAndSave();
    reopened(false);
    EXPECT_EQ(user.text("patro"), "99");
    EXPECT_EQ(user.text("steh"), "99");
    EXPECT_EQ(user.text("vrt"), QString("v").repeated(100)) << "a drilling text of 100 reads back whole";
    expectShownOnly({"patro", "steh", "pv", "pvl", "pe", "pel", "vrt"});
}

// The first description line held a note typed in the ordinary description window. The placement window
// opens on it with zeros and, closed for a change, replaces it with its entries alone: with nothing set, an
// empty line.
TEST_F(MachineSettingsEdges, APlacementOverOtherTextOpensWithZerosAndReplacesIt) {
    firm.set("KAVAPOPZA", false, {"SZ"});
    newDescribed();
    user.type("popis1", "Stojí u okna").press("TAB");
    closeAndSave();

    firm.set("KAVAPOPZA", true, {"SZ"});
    window("desckava1");
    reopened(true);
    EXPECT_EQ(user.text("patro"), "0");
    EXPECT_EQ(user.text("pv"), "0,0");
    EXPECT_EQ(user.text("vrt"), "");
    closeAndSave();

    firm.set("KAVAPOPZA", false, {"SZ"});
    reopened(false);
    EXPECT_EQ(user.text("popis1"), "");
}

// By hand: "LATT " is the key and the name from the sixth character on, cut to 20: "Latte macchiato s ka".
// Priced 30 with "  velké  ", the menu is written into the first description line as key, price in three
// characters and the description trimmed: "LATT ; 30;velké|"; the options follow on the next line.
TEST_F(MachineSettingsEdges, ALongNameIsShownCutAndADescriptionIsWrittenTrimmed) {
    window("desckava4");
    writeText("KAVACONF.INI", "LATT Latte macchiato s karamelem\r\n", CodePage::Cp1250);
    newDescribed();
    EXPECT_EQ(user.column("nabidka", "Název"), (QStringList{"Latte macchiato s ka"}));
    cell(0, "Cena", "30");
    cell(0, "Popis", "  velké  ");
    closeAndSave();

    firm.set("KAVAPOPZA", false, {"SZ"});
    reopened(false);
    EXPECT_EQ(user.text("popis1"), "LATT ; 30;velké|");
    EXPECT_EQ(user.text("popis2"), "BOK;1|SKL;1|");
}

// By hand: the placement of a new machine opened and closed for a change with nothing set writes no entry,
// so the first description line stays empty. Floor 3, water 12,5 m and the drilling "do zdi" are written as
// "PAT; 3|PVO;  125|VRT;do zdi|"; opened and closed again twice without a change, the line is the same.
TEST_F(MachineSettingsEdges, APlacementLeftUnchangedWritesWhatItReadAgainAndAgain) {
    window("desckava1");
    newDescribed();
    closeAndSave();
    firm.set("KAVAPOPZA", false, {"SZ"});
    reopened(false);
    EXPECT_EQ(user.text("popis1"), "") << "nothing set, nothing written";

    firm.set("KAVAPOPZA", true, {"SZ"});
    reopened(true);
    user.retype("patro", "3").press("TAB");
    user.retype("pv", "12,5").press("TAB");
    user.type("vrt", "do zdi").press("TAB");
    closeAndSave();
    const QString written = "PAT; 3|PVO;  125|VRT;do zdi|";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        firm.set("KAVAPOPZA", false, {"SZ"});
        reopened(false);
        EXPECT_EQ(user.text("popis1"), written);
        firm.set("KAVAPOPZA", true, {"SZ"});
        reopened(true);
        EXPECT_EQ(user.text("vrt"), "do zdi");
        closeAndSave();
    }
    firm.set("KAVAPOPZA", false, {"SZ"});
    reopened(false);
    EXPECT_EQ(user.text("popis1"), written);
}

// The options panel and the shelves under their captions as the windows' tables give them: each group and
// each box of the panel, and the shelves "Police 1" to "Police 9" and "Police 10", each with its price and
// its three item codes.
TEST_F(MachineSettingsEdges, TheOptionsAndTheShelvesStandUnderTheirCaptions) {
    window("desckava2");
    newDescribed();
    for (const char* caption : {"Mincovní přístroj", "Vzhled boční fólie", "Interní sklad",
                                "Samostatné klíče", "Opravy jméno", "Opravy telefon"})
        user.sees(caption);
    const std::pair<const char*, const char*> boxes[]{{"mpz", "Žetony"},
                                                      {"mpi", "Infraport"},
                                                      {"klicea", "Automat"},
                                                      {"klicevz", "Visací zámek"},
                                                      {"klicek", "Kasa"}};
    for (const auto& [box, caption] : boxes)
        EXPECT_EQ(user.text(box), caption) << box;
    for (int shelf = 1; shelf <= 10; ++shelf) {
        const QString mark = shelf == 10 ? "A" : QString::number(shelf);
        SCOPED_TRACE(mark.toStdString());
        user.sees(QString("Police %1").arg(shelf));
        for (const QString& box : {"cena" + mark, "kod" + mark + "1", "kod" + mark + "3"})
            EXPECT_TRUE(user.isReadOnly(box)) << box.toStdString();
    }
    user.click("Zavřít");
}

// By hand: twelve drinks, priced 10, whose entries are key, ";", " 10", ";", the description and "|": eleven
// characters and the description. Descriptions of 30, 30, 30, 16, seven of 30 and one of 2 make a menu of
// 41 + 41 + 41 + 27 + 7 · 41 + 13 = 450 characters: the first line takes 200, the second 200, the third 50
// and the options go on the fourth. Then every drink after the fourth is taken off and the store set to "Ne":
// the menu is the first 150 characters, the new options "BOK;1|SKL;2|" go on the second line, and the third
// and fourth lines keep their old piece and old options, which the drink list never reads again.
TEST_F(MachineSettingsEdges, AShrunkDrinkListMovesItsOptionsUpAndLeavesTheOldPiecesUnread) {
    window("desckava4");
    QString file;
    QStringList descriptions;
    for (int n = 1; n <= 12; ++n) {
        file += QString("DRK%1Nápoj %2\r\n").arg(n, 2, 10, QChar('0')).arg(n);
        const int width = n == 4 ? 16 : n == 12 ? 2 : 30;
        descriptions << QString(width, QChar('a' + n - 1));
    }
    writeText("KAVACONF.INI", file, CodePage::Cp1250);
    QString menu;
    for (int n = 1; n <= 12; ++n)
        menu += QString("DRK%1; 10;").arg(n, 2, 10, QChar('0')) + descriptions[n - 1] + "|";
    ASSERT_EQ(menu.size(), 450);

    newDescribed();
    for (int row = 0; row < 12; ++row) {
        cell(row, "Cena", "10");
        cell(row, "Popis", descriptions[row]);
    }
    closeAndSave();
    firm.set("KAVAPOPZA", false, {"SZ"});
    reopened(false);
    EXPECT_EQ(user.text("popis1"), menu.left(200));
    EXPECT_EQ(user.text("popis2"), menu.mid(200, 200));
    EXPECT_EQ(user.text("popis3"), menu.mid(400));
    EXPECT_EQ(user.text("popis4"), "BOK;1|SKL;1|");

    firm.set("KAVAPOPZA", true, {"SZ"});
    reopened(true);
    for (int row = 4; row < 12; ++row)
        cell(row, "Cena", "0");
    user.check("Ne");
    closeAndSave();
    firm.set("KAVAPOPZA", false, {"SZ"});
    reopened(false);
    EXPECT_EQ(user.text("popis1"), menu.left(150));
    EXPECT_EQ(user.text("popis2"), "BOK;1|SKL;2|");
    EXPECT_EQ(user.text("popis3"), menu.mid(400)) << "the old piece stays, unread";
    EXPECT_EQ(user.text("popis4"), "BOK;1|SKL;1|") << "the old options stay, unread";

    firm.set("KAVAPOPZA", true, {"SZ"});
    reopened(false);
    EXPECT_EQ(user.column("nabidka", "Cena"),
              (QStringList{"10", "10", "10", "10", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(user.column("nabidka", "Popis").at(3), descriptions[3]);
    EXPECT_TRUE(user.isChecked("Ne")) << "the options of the second line, not the old ones of the fourth";
}

// By hand: under the right to choose by the intervention type, a type that names no window and POPISZAR left
// blank open the document's own description on the fields that the slot window wrote: the options with the
// tokens on the second line, "MPZET|BOK;1|SKL;1|", and slot 25 priced 12 with KOLA on the fourth (the second
// slot line), its five slots before it blank, so " 12KOLA" stands at the 91st character.
TEST_F(MachineSettingsEdges, ATypeNamingNoWindowWithoutPopiszarOpensTheOwnDescriptionOnTheSameFields) {
    window("desckava3");
    newDescribed();
    user.check("mpz").check("Check25");
    user.retype("cena25", "12").press("TAB");
    user.type("kod25", "kola").press("TAB");
    closeAndSave();

    window("");
    firm.set("POPISZAR", QString(""), {"SZ"});
    reopened(false);
    EXPECT_EQ(user.title(), "Popis zařízení");
    EXPECT_FALSE(user.isVisible("Check25"));
    EXPECT_EQ(user.text("popis1"), "");
    EXPECT_EQ(user.text("popis2"), "MPZET|BOK;1|SKL;1|");
    EXPECT_EQ(user.text("popis3"), "") << "a slot line with no slot in use is not stored";
    const QString line2 = user.heldText("popis4");
    EXPECT_EQ(line2.left(97), QString(90, u' ') + " 12KOLA");
    EXPECT_EQ(line2.mid(97).trimmed(), "") << "trailing blanks carry no meaning";
}

// By hand: under DETPOPBLOK the document's own description is one long text on the first field. A placement
// of floor 3 is "PAT; 3|" there, and the slot window's options and slot 25 come back to it as they were
// written; with the type naming no window and POPISZAR blank, the long text shows "PAT; 3|".
TEST_F(MachineSettingsEdges, UnderDetpopblokATypeNamingNoWindowOpensTheOneTextOnTheFirstField) {
    firm.set("DETPOPBLOK", true, {"SZ"});
    window("desckava1");
    newDescribed();
    user.retype("patro", "3").press("TAB");
    closeAndSave();

    window("desckava3");
    reopened(true);
    user.check("mpz").check("Check25");
    user.retype("cena25", "12").press("TAB");
    user.type("kod25", "kola").press("TAB");
    closeAndSave();
    reopened(false);
    EXPECT_TRUE(user.isChecked("mpz"));
    EXPECT_TRUE(user.isChecked("Check25"));
    EXPECT_EQ(user.text("cena25"), "12");
    EXPECT_EQ(user.text("kod25"), "KOLA");

    window("");
    firm.set("POPISZAR", QString(""), {"SZ"});
    reopened(false);
    EXPECT_EQ(user.title(), "Popis zařízení");
    EXPECT_FALSE(user.isVisible("popis5"));
    EXPECT_EQ(user.text("popis"), "PAT; 3|");
}

// The placement's boxes under their labels; a drilling text longer than 100 characters in the field, typed
// in the document's own description, is read cut to its first 100.
TEST_F(MachineSettingsEdges, ThePlacementsLabelsAndALongDrillingCutOnReading) {
    firm.set("KAVAPOPZA", false, {"SZ"});
    newDescribed();
    const QString drilling = QString("0123456789").repeated(15);
    user.type("popis1", "PAT; 2|VRT;" + drilling + "|").press("TAB");
    closeAndSave();

    firm.set("KAVAPOPZA", true, {"SZ"});
    window("desckava1");
    reopened(false);
    EXPECT_EQ(user.title(), "Popis zařízení");
    for (const char* label : {"Patro", "Počet lidí ke stěhování", "Přívod vody (m)", "lišty (m)",
                              "Přívod el. (m)", "Vrtání", "Zavřít"})
        user.sees(label);
    EXPECT_EQ(user.text("patro"), "2");
    EXPECT_EQ(user.text("vrt"), drilling.left(100));
    user.press("ESC");
    EXPECT_FALSE(user.isVisible("patro")) << "Esc closes the window";
}

} // namespace
} // namespace tavelorn
