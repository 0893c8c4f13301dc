// Shipping packages as their user meets them: the register from the delivery notes, a new package filled
// with what a partner's notes hold, saved as a series numbered by the carrier, and a stored one changed.

#include "codelists/module.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/module.h"
#include "handles/obadre.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "platform/formula/registry.h"
#include "platform/values/czech.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/pdf_text.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "trade/packages/package_contents.h"
#include "trade/packages/package_register.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// ALFA has had 6 of A1 (2.5 kg each) and 4 of A2 (0.4 kg each) delivered by the carrier PPL, whose parcels
/// are numbered on from DR4711.
struct PackageWindow : testing::Test {
    PackageWindow() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1", {{skcisl::hmotnost, 2.5_d}});
        books.addItem("A2", {{skcisl::hmotnost, 0.4_d}});
        books.write("FP", {{"A1", 100, 100}, {"A2", 100, 100}});
        order = books.write("OP", {{"A1", 10, 150}, {"A2", 4, 50}});
        books.permit(order);
        // The pairs are the order line, counted from 0, and the amount: 6 of the 10 ordered A1 and
        // all 4 of A2. The part delivery makes the value of a packed item differ from that of its
        // order line.
        note = books.deliver(order, {{0, 6}, {1, 4}});
        Cursor headers = books.unit("DL").open(sypohb::table, "doklad");
        headers.seek(note);
        // The carrier is written on the delivery note's header as well; the package itself gets
        // its carrier separately, picked in the window or set on its header.
        headers.update({{sypohb::doprava, "PPL"}});
        // lzasil is the last number already used, so the first parcel saved with PPL becomes
        // DR4712 and the next DR4713.
        books.unit("SK")
            .open(skdopr::table)
            .insert({{skdopr::doprava, "PPL"},
                     {skdopr::popis, "Přepravní služba"},
                     {skdopr::exped, true},
                     {skdopr::lzasil, 4711_d},
                     {skdopr::predpona, "DR"}});
    }

    // Opens the table anew at each call, so it returns what is stored at that moment, including
    // changes made through the windows. The idbaliku order puts the first package of a series at
    // index 0.
    std::vector<Record> packages() {
        return books.unit("SK").open(skbali::table, "idbaliku").all().records();
    }
    // Returns every stored row of the package, cancelled ones too: a cancelled item keeps its row
    // with zruseno set and still counts in the size.
    std::vector<Record> itemsOf(const QString& idbaliku) {
        return books.unit("SK").open(skbpol::table, "idbaliku").startingWith(idbaliku).records();
    }
    // Gives the amount of a delivery line that is recorded as packed. The seek with the note's
    // number stops at its first item and skip moves on from there, so line counts from 0 in the
    // order of cislozb.
    Decimal packed(int line) {
        Cursor rows = books.unit("DL").open(skzbhb::table, "cislozb");
        rows.seek(note);
        rows.skip(line);
        return rows[skzbhb::mnbal];
    }
    Decimal orderValue(int line) { return books.request(order, line)[skpzhb::dcena]; }

    // Members are built in the order of declaration and destroyed in reverse, so firm has to stand
    // before books, which takes its database.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    DocumentNumber note;
    User user;
};

// Follows one package from the delivery notes' register to its stored rows. The amounts are
// checked on the screen before the save and in the tables after it, so that a difference between
// the two can be traced to the save.
TEST_F(PackageWindow, TheDeliveredGoodsArePackedIntoTwoParcelsNumberedByTheCarrier) {
    // The order's lines are 10 × 150 and 4 × 50 with 21 % VAT: 1 815 and 242, of which the note delivers
    // 6/10 and 4/4.
    ASSERT_EQ(orderValue(0), 1815_d);
    ASSERT_EQ(orderValue(1), 242_d);

    user.start([] { GENMODUL("DL"); });
    EXPECT_FALSE(user.isEnabled("Balíky")) << "a firm that sends no parcels does not see them";
    user.click("Skončit");
    // The register already shown was closed first; the one opened next is expected to have the
    // button enabled under the new setting.
    firm.set("BALIKY", true, {.module = "DL"});
    user.start([] { GENMODUL("DL"); });
    user.click("Balíky");
    EXPECT_EQ(user.title(), "Balíky - SK01 Sklad a služby");
    EXPECT_EQ(user.text("lnadpis"), "Položky balíku");
    user.click("Balík").sees("Není vybrán žádný doklad").click("OK");

    user.click("Nový balík");
    EXPECT_EQ(user.title(), "Sklad a služby : Nový balík");
    user.click("Vložit").sees("Nejdříve vyplňte partnera").click("OK");
    user.type("prkod", "ALFA").press("TAB");
    EXPECT_FALSE(user.text("prnazev").isEmpty()) << "the addressee comes from the card";
    user.pick("doprava", "PPL");
    // The first click opens the offer, and Pokračovat then takes the offered rows into the
    // package. The later click on Vložit has nothing left to offer, although none of this is saved
    // yet, so rows of the unsaved package count as used.
    user.click("Vložit");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1", "A2"));
    user.click("Pokračovat");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("6,000", "4,000"));
    // 6 × 2.5 + 4 × 0.4 kg; 1 815 × 6/10 + 242
    EXPECT_EQ(user.text("hmotnost"), "16,600");
    // A1 brings 1 815 × 6 / 10 = 1 089 and A2 the whole 242, together 1 331.
    EXPECT_EQ(user.text("devcastka"), "1331,00");
    user.click("Vložit");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1", "A2"))
        << "nothing is offered twice";

    // Two parcels are asked for in one save, and each is announced with a message of its own,
    // hence the two confirmations.
    user.type("pockop", "2").click("Uložit");
    user.sees("Doklad byl uložen pod číslem").click("OK").sees("Doklad byl uložen pod číslem").click("OK");

    const std::vector<Record> made = packages();
    ASSERT_EQ(made.size(), 2u);
    for (int i : {0, 1}) {
        EXPECT_EQ(made[i][skbali::cbaliku], i == 0 ? "DR4712" : "DR4713");
        // The header totals are halved between the parcels: 16.6 / 2 = 8.3 kg and 1 331 / 2 =
        // 665.50. The items are not divided, so the first parcel's rows still add up to the whole
        // 16.6 kg and 1 331.
        EXPECT_EQ(made[i][skbali::hmotnost], 8.3_d);
        EXPECT_EQ(made[i][skbali::devcastka], 665.5_d);
        EXPECT_EQ(made[i][skbali::poradi], i + 1);
        EXPECT_EQ(made[i][skbali::prkod], "ALFA");
        EXPECT_EQ(made[i][skbali::ajmeno], "") << "no package stays locked";
    }
    const std::vector<Record> items = itemsOf(made[0][skbali::idbaliku]);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][skbpol::dcena], 1089_d);
    EXPECT_EQ(items[1][skbpol::hmotnost], 1.6_d);
    EXPECT_TRUE(itemsOf(made[1][skbali::idbaliku]).empty()) << "the items go with the first of the series";
    // The delivery lines count the packed goods once, 6 and 4, not once per parcel of the series.
    EXPECT_EQ(packed(0), 6_d);
    EXPECT_EQ(packed(1), 4_d);

    EXPECT_THAT(user.column("doklady", "Číslo balíku"), testing::ElementsAre("DR4712", "DR4713"));
    user.pickRow("doklady", 0);
    EXPECT_EQ(user.text("lnadpis"), "Položky balíku " + made[0][skbali::idbaliku]);
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1", "A2"));
}

// A firm may name a check of its own before a package is saved, and a step after it.
TEST_F(PackageWindow, TheSaveChecksThePartnerTheNumberAndTheFirmsOwnCheck) {
    int refusal = 7;
    QString afterSave;
    // The routine reads refusal by reference, so the test can switch the check from refusing to
    // passing without registering it again. A result of 7 refuses the save with message ULOZENI 7,
    // while 0 lets it through.
    registry().routine("BALKONTR", [&](const QString&) { return refusal; });
    registry().routine("POBALIKU", [&](const QString& idbaliku) { afterSave = idbaliku; });
    firm.set("KONTROLAB", QString("BALKONTR"), {.module = "DL"});
    firm.set("POULBALIKU", QString("POBALIKU"), {.module = "DL"});

    user.start([] { GENBALIKY(); });
    // With no partner the answer is message 12 and not 7, although the firm's check would refuse
    // as well: the missing partner is reported ahead of it.
    user.click("Nový balík").click("Uložit").sees(messageText("ULOZENI", 12)).click("OK");
    user.type("prkod", "ALFA").press("TAB").type("cbaliku", "Z1").press("TAB");
    user.click("Uložit").sees(messageText("ULOZENI", 7)).click("OK");
    EXPECT_TRUE(packages().empty()) << "the firm's check refused it";

    refusal = 0;
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    ASSERT_EQ(packages().size(), 1u);
    EXPECT_EQ(packages()[0][skbali::cbaliku], "Z1") << "without a transport type the typed number stays";
    // The step after the save receives the idbaliku of the stored package, not the number that the
    // user typed.
    EXPECT_EQ(afterSave, packages()[0][skbali::idbaliku]);

    user.click("Nový balík").type("prkod", "ALFA").press("TAB");
    // Z1 is now held by the stored package, so a second one may not take it, and the focus stays
    // in the field for another number to be typed.
    user.type("cbaliku", "Z1").press("TAB").sees("Stejné číslo už má doklad").click("OK");
    EXPECT_EQ(user.focus(), "cbaliku");
}

// A user who closes a package with a partner that the firm does not know, and then stays, has the partner
// checked as leaving the field checks it: told so (POLOZKY 66), offered the list, and kept in the field.
TEST_F(PackageWindow, ClosingAndStayingChecksTheFieldThatTheCloseLeft) {
    user.start([] { GENBALIKY(); });
    // No TAB follows the typed code, so the field has not been left when Skončit is clicked. The
    // unsaved changes are asked about first; only answering Zrušit, which keeps the window, leads
    // to the check of the partner.
    user.click("Nový balík").type("prkod", "NIKDO").click("Skončit");
    user.sees(messageText("SYSTEM", 9)).click("Zrušit");
    EXPECT_THAT(user.notices(), testing::Contains(messageText("POLOZKY", 66)));
    ASSERT_TRUE(user.windows().contains("Obchodní partneři")) << "the partners are offered to choose from";
    user.switchTo("Obchodní partneři").click("Zavřít");
    ASSERT_EQ(user.title(), "Sklad a služby : Nový balík") << "the package stays open";
    EXPECT_EQ(user.focus(), "prkod");
}

TEST_F(PackageWindow, ThePartnersOtherAddressesAreOfferedWhereTheFirmKeepsThem) {
    books.unit("DL")
        .open(obadre::table)
        .insert({{obadre::prno, "01"},
                 {obadre::prkod, "ALFA"},
                 {obadre::nazev, "Sklad Alfa"},
                 {obadre::mesto, "Kolín"}});
    user.start([] { GENBALIKY(); });
    user.click("Nový balík").type("prkod", "ALFA").press("TAB");
    EXPECT_FALSE(user.isVisible("adresy"));
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");

    firm.set("JINEADRESY", true, {.module = "DL"});
    user.click("Nový balík").type("prkod", "ALFA").press("TAB");
    user.pick("adresy", "Sklad Alfa").press("TAB");
    EXPECT_EQ(user.text("prnazev"), "Sklad Alfa");
    EXPECT_EQ(user.text("prmesto"), "Kolín");
    // The name is changed before adrplus is clicked, and the table grows from the one row inserted
    // above to two: the altered addressee is added and does not replace the one picked.
    user.type("prnazev", "Prodejna Alfa").press("TAB").click("adrplus");
    EXPECT_EQ(books.unit("DL").open(obadre::table).all().count(), 2) << "the addressee is kept among them";
}

/// The two packages of the series above, made by the save that the window runs.
struct StoredPackages : PackageWindow {
    // Fills a package the way the window does, but without it: the offered rows become items, and
    // the header's weight and value are summed from them to 16.6 kg and 1 331. The save then makes
    // two parcels, so ids[0] is DR4712, which holds the items, and ids[1] is DR4713, which holds
    // none.
    StoredPackages() {
        const Unit stock = books.unit("SK");
        makeCurrent(stock);
        Record header = stock.open(skbali::table).newRecord();
        header.set(skbali::prkod, "ALFA");
        header.set(skbali::doprava, "PPL");
        header.set(skbali::datum, Date(2026, 3, 2));
        Cursor items = MkDoc(stock.open(skbpol::table, "idbaliku"));
        Cursor offer = packageCandidates(stock, header, items);
        for (const Record& row : offer.all()) {
            items.insert(row);
            header.add(skbali::hmotnost, row[skbpol::hmotnost]);
            header.add(skbali::devcastka, row[skbpol::dcena]);
        }
        ids = savePackageSeries(stock, header, items, 2);
    }

    std::vector<QString> ids;
};

TEST_F(StoredPackages, WithoutTheRightsAPackageIsOnlyLookedAt) {
    // Both rights are withdrawn before the register is opened. BALINS governs the new package and
    // BALEDIT the change of a stored one; opening a package and its item to look at them stays
    // possible.
    firm.set("BALEDIT", false, {.module = "SK"});
    firm.set("BALINS", false, {.module = "SK"});
    user.start([] { GENBALIKY(); });
    EXPECT_FALSE(user.isEnabled("Nový balík"));
    user.pickRow("doklady", 0).click("Balík");
    EXPECT_EQ(user.title(), "Balík : DR4712");
    EXPECT_FALSE(user.isEnabled("Upravit"));
    EXPECT_FALSE(user.isVisible("Vložit"));
    user.click("Položka");
    EXPECT_EQ(user.title(), "Položka balíku");
    EXPECT_TRUE(user.isReadOnly("mnoz"));
    EXPECT_FALSE(user.isVisible("Ulož"));
    user.click("Skonči").click("Zavřít");
    EXPECT_TRUE(user.title().startsWith("Balíky - SK01"));
}

TEST_F(StoredPackages, TheRegisterListsTheUnitsPackagesByPartnerAndDate) {
    books.addPartner("BETA");
    const Unit stock = books.unit("SK");
    Record later = stock.open(skbali::table).newRecord();
    // BETA's package is dated 5 March and the two of ALFA 2 March, so the partner and the date
    // filters each split the three in a different way.
    later.set(skbali::prkod, "BETA");
    later.set(skbali::datum, Date(2026, 3, 5));
    savePackage(stock, later, MkDoc(stock.open(skbpol::table)));
    user.start([] { GENBALIKY(); });
    EXPECT_EQ(user.rows("doklady").size(), 3u);

    user.check("ipartner").type("partner", "AL").press("TAB");
    EXPECT_THAT(user.column("doklady", "Partner"), testing::ElementsAre("ALFA", "ALFA"))
        << "every partner whose code begins so";
    user.check("ipartner", false);
    EXPECT_EQ(user.rows("doklady").size(), 3u);

    // An empty end date leaves the range open: from 3 March on, only BETA's package of the 5th
    // remains. Ending the range on 4 March then leaves nothing, and the label loses its package
    // number.
    user.check("idatum").type("oddata", "3.3.2026").press("TAB").type("dodata", "").press("TAB");
    EXPECT_THAT(user.column("doklady", "Partner"), testing::ElementsAre("BETA")) << "from that day on";
    user.type("dodata", "4.3.2026").press("TAB");
    EXPECT_TRUE(user.rows("doklady").empty());
    EXPECT_EQ(user.text("lnadpis"), "Položky balíku");
}

// A package whose identity names another stock unit, as a copy of that unit's table brings it, is not the
// register's: the unit's two are listed, the stray one is not.
TEST_F(StoredPackages, APackageOfAnotherUnitIsNotListed) {
    const Unit stock = books.unit("SK");
    WriteContext asCopied;
    // The row is written as a replica, so that it keeps the identity given here, beginning with
    // 02, which no package of unit 01 has.
    asCopied.servisni_stav = asCopied.replica = true;
    stock.open(skbali::table)
        .insert({{skbali::idbaliku, QString("0200000001")},
                 {skbali::cbaliku, QString("CIZI-1")},
                 {skbali::prkod, QString("ALFA")},
                 {skbali::datum, Date(2026, 3, 2)}},
                asCopied);
    // Confirms that the stray row really is in this unit's table. Without this, a list of two
    // would also come out if the insert had stored nothing.
    ASSERT_TRUE(stock.open(skbali::table).locate([](const Record& package) {
        return package[skbali::idbaliku].startsWith(u"02");
    }));
    user.start([] { GENBALIKY(); });
    EXPECT_EQ(user.rows("doklady").size(), 2u);
    EXPECT_THAT(user.column("doklady", "Partner"), testing::ElementsAre("ALFA", "ALFA"));
    for (const QStringList& row : user.rows("doklady"))
        EXPECT_FALSE(row.join("|").contains("CIZI-1"));
}

TEST_F(StoredPackages, TheReportMenuPrintsThePackagesThatTheRegisterLists) {
    books.addPartner("BETA");
    const Unit stock = books.unit("SK");
    Record other = stock.open(skbali::table).newRecord();
    other.set(skbali::prkod, "BETA");
    other.set(skbali::cbaliku, "BETA-1");
    other.set(skbali::datum, Date(2026, 3, 5));
    savePackage(stock, other, MkDoc(stock.open(skbpol::table)));
    user.start([] { GENBALIKY(); });
    // The filter is set before the report is started, because the print takes over what the
    // register lists at that time.
    user.check("ipartner").type("partner", "ALFA").press("TAB");
    user.click("Menu sestav").choose("Seznam balíků");
    EXPECT_EQ(user.title(), "Správce tisku");
    const QString file = firm.path() + "/baliky.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const QString printed = pdfText(file);
    EXPECT_TRUE(printed.contains("Seznam balíků")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("DR4712") && printed.contains("DR4713")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("BETA")) << "the register shows only ALFA's packages";
    // Each package of the series carries half of 16.6 kg and of 1 331 Kč: the totals are the whole again.
    EXPECT_TRUE(printed.contains("8,300") && printed.contains("665,50")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("16,600") && printed.contains("1 331,00")) << printed.toStdString();
    EXPECT_TRUE(user.title().startsWith("Balíky - SK01")) << "the print manager closes once it has printed";
}

TEST_F(StoredPackages, TheRegisterStartsFromTheDaysBeforeTheUnitsLastDocumentAsItsSettingsSay) {
    const Date last = books.unit("SK").row()[syjedn::ldat];
    // The start date is filled in whether or not the box is ticked; byDate decides only the tick.
    // With a last document of 2 March 2026, a shift of 3 days would show 27 February. The register
    // is closed after each pass so that the next one opens under the new settings.
    for (const auto& [byDate, days] : {std::pair{true, 3}, {false, 10}}) {
        grantOffered(firm, "DLEDATA", byDate, {.module = "SK"});
        grantOffered(firm, "POSUNDATA", days, {.module = "SK"});
        user.start([] { GENBALIKY(); });
        EXPECT_EQ(user.isChecked("idatum"), byDate);
        EXPECT_EQ(user.text("oddata"), czech::date(last - days));
        user.click("Skonči");
    }
}

// Changes a stored parcel under its lock and checks each consequence: the refused inputs, the
// recomputed item and header, the stored rows, the packed amounts of the delivery, and the release
// of the lock after both a save and a close without saving.
TEST_F(StoredPackages, AnItemIsLoweredWithinItsDeliveryAndAnotherCancelled) {
    user.start([] { GENBALIKY(); });
    user.pickRow("doklady", 0).click("Balík").click("Upravit");
    EXPECT_NE(packages()[0][skbali::ajmeno], "") << "locked for this login";
    // DR4713 belongs to the other parcel of the series and is refused with that parcel's id. The
    // package's own DR4712 is then accepted, so a package does not collide with itself.
    user.type("cbaliku", "DR4713").press("TAB").sees("Stejné číslo už má doklad " + ids[1]).click("OK");
    user.type("cbaliku", "DR4712").press("TAB");

    user.doubleClickRow("polozky", 0);
    EXPECT_EQ(user.text("iddl"), note.text());
    // This parcel holds all 6 pieces that were delivered, so 6 is also the most that the item may
    // have.
    user.type("mnoz", "7").press("TAB").sees("Množství nelze zvýšit").click("OK");
    user.type("mnoz", "-1").press("TAB").sees("nelze zadat vratku").click("OK");
    // At 1 089 for six and 2.5 kg a piece
    user.type("mnoz", "3").press("TAB");
    // The value follows the amount, 1 089 × 3 / 6 = 544.50, and the weight is 3 × 2.5 = 7.5 kg.
    EXPECT_EQ(user.text("dcena"), "544,50");
    EXPECT_EQ(user.text("hmotnost"), "7,500");
    user.click("Ulož");
    EXPECT_EQ(user.text("hmotnost"), "0,800") << "8.3 of the series' first, less 7.5";
    EXPECT_EQ(user.text("devcastka"), "121,00") << "665.50, less 544.50";

    user.pickRow("polozky", 1).click("Zrušit").sees("Opravdu chcete položku zrušit").click("OK");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1"));
    // The series split its totals while its items stayed with the first package.
    EXPECT_EQ(user.text("hmotnost"), "-0,800");
    EXPECT_EQ(user.text("devcastka"), "-121,00");
    user.click("Uložit");
    EXPECT_TRUE(user.title().startsWith("Balíky - SK01")) << "back in the register";

    const std::vector<Record> items = itemsOf(ids[0]);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][skbpol::mnoz], 3_d);
    EXPECT_TRUE(items[1][skbpol::zruseno]);
    // Lowering and cancelling give the goods back to the delivery: A1 goes from 6 packed to 3, and
    // A2 from 4 to 0.
    EXPECT_EQ(packed(0), 3_d);
    EXPECT_EQ(packed(1), 0_d);
    EXPECT_EQ(packages()[0][skbali::ajmeno], "") << "unlocked";

    user.pickRow("doklady", 0).click("Balík").click("Upravit").type("popis", "Křehké");
    // Leaving without saving must both drop the typed note and give up the lock that Upravit took.
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    EXPECT_EQ(packages()[0][skbali::popis], "");
    EXPECT_EQ(packages()[0][skbali::ajmeno], "");
}

TEST_F(PackageWindow, AnEmptyRegisterPrintsNothingAndItsNewPackageIsOpenedOnce) {
    user.start([] { GENBALIKY(); });
    user.click("Tisk").sees("Není vybrán žádný doklad").click("OK");
    const QString registerTitle = user.title();
    user.click("Nový balík");
    EXPECT_EQ(user.title(), "Sklad a služby : Nový balík");
    // The first new package is still open and unsaved, so this second click must lead back to it
    // and not start another.
    user.switchTo(registerTitle).click("Nový balík");
    EXPECT_EQ(user.windows().filter("Nový balík").size(), 1) << "the same window comes forward";
}

// A package of 10 kg worth 100 Kč sent as three: each carries a third of the weight and of the value,
// rounded.
TEST_F(PackageWindow, ASeriesOfPackagesGivesEachAnEvenShareOfTheWeightAndValue) {
    const Unit stock = books.unit("SK");
    makeCurrent(stock);
    Record header = stock.open(skbali::table).newRecord();
    header.set(skbali::prkod, "ALFA");
    header.set(skbali::datum, Date(2026, 3, 2));
    // The totals are put straight on the header and the package has no items, so the shares can
    // come only from dividing these two numbers.
    header.set(skbali::hmotnost, 10_d);
    header.set(skbali::devcastka, 100_d);
    const std::vector<QString> ids = savePackageSeries(stock, header, MkDoc(stock.open(skbpol::table)), 3);
    ASSERT_EQ(ids.size(), 3u);
    QStringList shares;
    Cursor packages = stock.open(skbali::table, "idbaliku");
    for (const QString& id : ids) {
        ASSERT_TRUE(packages.seek(id));
        shares << packages[skbali::hmotnost].toString(3) + " " + packages[skbali::devcastka].toString(2);
    }
    // 10 / 3 is 3.333 to three places and 100 / 3 is 33.33 to two. All three parcels carry the
    // same share: none of them takes up the remainder of the rounding.
    EXPECT_EQ(shares, (QStringList{"3.333 33.33", "3.333 33.33", "3.333 33.33"}));
}

} // namespace
} // namespace tavelorn
