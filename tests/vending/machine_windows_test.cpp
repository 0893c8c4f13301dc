// The windows of a vending machine's settings, menu and placement, as "Popis zařízení" of its service
// document opens them by the intervention type: what is ticked and typed there is in the document's
// description after it has been saved, and reads back the same when the document is opened again.

#include "described_machine.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using MachineWindows = DescribedMachine;

TEST_F(MachineWindows, TheSlotsAndOptionsTickedAreThereWhenTheDocumentIsOpenedAgain) {
    window("desckava3");
    newDescribed();
    EXPECT_EQ(user.title(), "Popis zařízení");
    EXPECT_TRUE(user.isReadOnly("cena25")) << "an unticked slot";
    user.check("Check25").retype("cena25", "12").type("kod25", "kava-esp").press("TAB");
    user.check("Check60").retype("cena60", "9").press("TAB"); // a price without its code
    user.check("mpz").check("klicevz").click("Dolvina");
    user.type("ojm", "Petr Novák").press("TAB");
    user.picture(inRunFolder("desckava3.png"));
    closeAndSave();

    reopened(false);
    EXPECT_TRUE(user.isChecked("Check25"));
    EXPECT_EQ(user.text("kod25"), "KAVA-ESP");
    EXPECT_EQ(user.text("cena25"), "12");
    EXPECT_TRUE(user.isReadOnly("cena25")) << "the document is not being changed";
    EXPECT_FALSE(user.isChecked("Check60")) << "a slot without its code is not in use";
    EXPECT_EQ(user.text("cena60"), "9") << "but it was written with its price";
    EXPECT_TRUE(user.isChecked("mpz"));
    EXPECT_TRUE(user.isChecked("klicevz"));
    EXPECT_EQ(user.text("ojm"), "Petr Novák");
    user.click("Zavřít").click("Opravit").page("Zařízení").click("Popis zařízení");
    EXPECT_FALSE(user.isReadOnly("cena25"));
    user.check("Check25", false).press("TAB");
    EXPECT_TRUE(user.isReadOnly("kod25"));
    closeAndSave();
    reopened(false);
    EXPECT_FALSE(user.isChecked("Check25")) << "unticked, the slot was written as blanks";
    EXPECT_EQ(user.text("cena25"), "0");
    EXPECT_EQ(user.text("cena60"), "0") << "opened unticked, the slot was written as blanks the next time";
    EXPECT_TRUE(user.isChecked("mpz"));
}

TEST_F(MachineWindows, TheNamedDrinksAndTheShelvesReadBackWhatTheyWrote) {
    window("desckava");
    newDescribed();
    user.check("Check2").retype("cena2", "8").press("TAB");
    user.check("Check14").press("TAB"); // on the menu for nothing
    user.picture(inRunFolder("desckava.png"));
    closeAndSave();
    reopened(true);
    EXPECT_TRUE(user.isChecked("Check2"));
    EXPECT_EQ(user.text("cena2"), "8");
    EXPECT_TRUE(user.isChecked("Check14"));
    EXPECT_FALSE(user.isChecked("Check1"));
    closeAndSave();

    window("desckava2");
    newDescribed();
    user.check("checka").retype("cenaa", "25").type("koda1", "tatranka").type("koda3", "bageta").press("TAB");
    user.picture(inRunFolder("desckava2.png"));
    closeAndSave();
    reopened(false);
    EXPECT_TRUE(user.isChecked("checka"));
    EXPECT_EQ(user.text("cenaa"), "25");
    EXPECT_EQ(user.text("koda1"), "TATRANKA");
    EXPECT_EQ(user.text("koda2"), "");
    EXPECT_EQ(user.text("koda3"), "BAGETA");
    EXPECT_FALSE(user.isChecked("Check1"));
}

// The drink list is the file of the working folder, in code page 1250; the menu that it prices is the
// document's, which a missing list must leave alone.
TEST_F(MachineWindows, TheDrinkListPricesItsDrinksAndAMissingListKeepsTheMenu) {
    window("desckava4");
    writeText("KAVACONF.INI",
              "ESPR Espresso\r\nCAPPUCappuccino s mlékem a skořicí\r\n   \r\nCOKO Horká čokoláda\r\n",
              CodePage::Cp1250);
    newDescribed();
    EXPECT_EQ(user.column("nabidka", "Název"),
              (QStringList{"Espresso", "Cappuccino s mlékem", "Horká čokoláda"}))
        << "a blank line is no drink, a name is cut to 20";
    cell(1, "Cena", "32");
    cell(1, "Popis", "  velké  ");
    user.check("mpi");
    user.picture(inRunFolder("desckava4.png"));
    closeAndSave();

    reopened(false);
    EXPECT_EQ(user.column("nabidka", "Cena"), (QStringList{"0", "32", "0"}));
    EXPECT_EQ(user.column("nabidka", "Popis"), (QStringList{"", "velké", ""}));
    EXPECT_TRUE(user.isChecked("mpi"));
    user.click("Zavřít");

    removeFile("KAVACONF.INI");
    user.click("Opravit").page("Zařízení").click("Popis zařízení");
    EXPECT_TRUE(user.column("nabidka", "Název").isEmpty());
    user.check("klicek");
    closeAndSave();
    writeText("KAVACONF.INI", "ESPR Espresso\r\nCAPPUCappuccino\r\n", CodePage::Cp1250);
    reopened(false);
    EXPECT_EQ(user.column("nabidka", "Cena"), (QStringList{"0", "32"})) << "the stored menu was kept";
    EXPECT_TRUE(user.isChecked("mpi"));
    EXPECT_TRUE(user.isChecked("klicek")) << "the options ticked without the list";
}

// Twenty drinks with long descriptions make a menu of 820 characters, which would run into the description
// after the four rows that hold it.
TEST_F(MachineWindows, AMenuTooLongForItsRowsIsRefused) {
    window("desckava4");
    QString list;
    for (int k = 0; k < 20; ++k)
        list += QString("N%1 Nápoj %1\n").arg(k, 3, 10, QChar(u'0'));
    writeText("KAVACONF.INI", list, CodePage::Cp1250);
    newDescribed();
    for (int k = 0; k < 20; ++k) {
        cell(k, "Cena", "10");
        cell(k, "Popis", QString("Popis nápoje, který je dlouhý%1").arg(k % 10));
    }
    user.click("Zavřít").sees("se do popisů zařízení nevejde").click("OK");
    EXPECT_EQ(user.title(), "Popis zařízení") << "the window stays open";
    cell(19, "Cena", "0");
    closeAndSave();

    reopened(false);
    EXPECT_EQ(user.column("nabidka", "Cena").count("10"), 19);
}

TEST_F(MachineWindows, ThePlacementReadsBackWhatItWrote) {
    window("desckava1");
    newDescribed();
    EXPECT_EQ(user.text("patro"), "0");
    EXPECT_EQ(user.focus(), "patro") << "the floor is the first thing asked";
    user.retype("patro", "3")
        .retype("pv", "12,5")
        .retype("pel", "9999")
        .type("vrt", "2x do zdi")
        .press("TAB");
    user.picture(inRunFolder("desckava1.png"));
    closeAndSave();
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        reopened(true);
        EXPECT_EQ(user.text("patro"), "3");
        EXPECT_EQ(user.text("steh"), "0");
        EXPECT_EQ(user.text("pv"), "12,5");
        EXPECT_EQ(user.text("pel"), "9 999,0");
        EXPECT_EQ(user.text("vrt"), "2x do zdi");
        closeAndSave();
    }
}

// A type that names a window the system lacks says so, and the document stays as it was.
TEST_F(MachineWindows, ATypeNamingAWindowThatDoesNotExistIsTold) {
    window("desckava9");
    newDescribed()
        .sees("Okno desckava9, které typ zásahu uvádí pro popis zařízení, v systému není")
        .click("OK");
    EXPECT_TRUE(user.title().contains("Nový doklad")) << user.title().toStdString();
}

// "|" ends an entry of the coded text: typed into a name, it would cut what is read back.
TEST_F(MachineWindows, TheEndOfAnEntryIsRefusedInATypedText) {
    window("desckava3");
    newDescribed();
    user.type("otel", "602|111").press("TAB").sees("Znak | ukončuje údaj").click("OK");
    EXPECT_EQ(user.focus(), "otel");
}

// The right names the window by the intervention type; a firm that granted it under its former name keeps it,
// and without either the type is not asked and the document's own lines of description open.
TEST_F(MachineWindows, TheInterventionTypeNamesTheWindowOnlyUnderItsRight) {
    window("desckava1");
    newDescribed();
    EXPECT_TRUE(user.isVisible("patro")) << "KAVAPOPZA, as the installation offers it";
    const struct {
        const char* right;
        bool granted;
        bool placement;
    } cases[] = {{"KAVAPOPZA", false, false}, {"DOLVPOPZA", true, true}, {"DOLVPOPZA", false, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.right) + (each.granted ? " granted" : " refused"));
        firm.set("KAVAPOPZA", false, {"SZ"});
        firm.set(each.right, each.granted, {"SZ"});
        user.click("Zavřít").click("Popis zařízení");
        EXPECT_EQ(user.title(), "Popis zařízení");
        EXPECT_EQ(user.isVisible("patro"), each.placement);
    }
    // Without the right the class is the one that POPISZAR names, for every type.
    grantOffered(firm, "POPISZAR", QString("desckava3"), {"SZ"});
    user.click("Zavřít").click("Popis zařízení");
    EXPECT_TRUE(user.isVisible("Check25"));
    // and with it too, for a type that names no class.
    firm.set("KAVAPOPZA", true, {"SZ"});
    window("");
    user.click("Zavřít").click("Popis zařízení");
    EXPECT_TRUE(user.isVisible("Check25"));
}

// A unit that renames the button in its caption table names its window too, whichever class the type opens.
TEST_F(MachineWindows, TheWindowTakesTheCaptionThatTheUnitGivesTheButton) {
    window("desckava1");
    Database& main = Database::at("MAIN\\");
    main.create({"SYCAPT00",
                 {{"CONTROLID", FieldType::Text, 20},
                  {"CAPTION", FieldType::Text, 50},
                  {"WINCAPT", FieldType::Text, 50}},
                 {{"CONTROLID", "CONTROLID"}}});
    const Field<QString> controlid{"CONTROLID"}, caption{"CAPTION"}, wincapt{"WINCAPT"};
    main.open("SYCAPT00")
        .insert({{controlid, "POPZAR"}, {caption, "Automat"}, {wincapt, "Umístění kávovaru"}});
    workAreas::add("sycapt", main.open("SYCAPT00", "CONTROLID"));
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zařízení").type("vcislo", "KV-001").press("TAB").click("Automat");
    EXPECT_EQ(user.title(), "Umístění kávovaru");
    EXPECT_TRUE(user.isVisible("patro"));
    workAreas::close("sycapt");
}

} // namespace
} // namespace tavelorn
