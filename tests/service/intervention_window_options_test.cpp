// The service intervention's window as its settings shape it: the delivery terms on the main page, sortable
// item headers, the rights and window kinds of its four description blocks, and the device data taken over
// from another intervention.

#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// ALFA's coffee maker KV-001 in the service unit's list; grinders, batteries and coffee makers in stock, all
/// priced.
class InterventionWindowOptions : public testing::Test {
protected:
    InterventionWindowOptions() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        books.addItem("AKUMULATOR");
        books.write("FP", {{"AKUMULATOR", 5, 100}});
        books.addSalePrice("AKUMULATOR", 200);
        books.write("FP", {{"KAVOVAR", 2, 1000}});
        books.addSalePrice("KAVOVAR", 1500);
        books.addPartner("BETA", {{obprtn::nazev, QString("Beta a.s.")}});
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
    }

    /// A new intervention from the register, for KV-001.
    void newForDevice() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    }
    void addItem(const QString& code) { service_desk::addPricedItem(user, code, "1"); }
    /// Closes the new intervention in front unsaved, and the register behind it.
    void leaveUnsaved() {
        user.closeWindow();
        if (user.isAsked(messageText("SYSTEM", 9)))
            user.click("OK");
        user.closeWindow();
    }
    /// The document shown from the register in front, for viewing.
    void openInRegister(const DocumentNumber& document) {
        const std::vector<QStringList> rows = user.rows("doklady");
        for (int row = 0; row < int(rows.size()); ++row)
            for (const QString& cell : rows[row])
                if (cell == document.text() || cell == document.text().mid(4)) {
                    user.pickRow("doklady", row).click("Detail");
                    return;
                }
        FAIL() << "the register does not show " << document.text().toStdString();
    }
    DocumentNumber newest() const { return service_desk::newest(firm.unit("SZ"), "SZ01"); }
    /// The document's description rows, "A0 text", in the order of their keys.
    QStringList descriptions(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& row : firm.unit("SZ").open(sydesc::table, "doklad").startingWith(document))
            rows << row.padded(sydesc::typ) + " " + QString(row[sydesc::popis]).trimmed();
        return rows;
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: without OVFOB the main page has no "Obj.dopr." and the delivery terms are typed only on
// "Příjemce" as "Ručení". With it the main page shows "Obj.dopr.", which takes 30 characters and no more;
// "DAP Brno" typed there is what "Ručení" shows, and is saved as the document's FOB.
TEST_F(InterventionWindowOptions, UnderOvfobTheDeliveryTermsAreAlsoOnTheMainPage) {
    newForDevice();
    EXPECT_FALSE(user.isVisible("fob")) << "on Zařízení, without OVFOB";
    user.page("Příjemce").sees("Ručení");
    EXPECT_TRUE(user.isVisible("fob"));
    leaveUnsaved();

    firm.set("OVFOB", true, {"SZ"});
    newForDevice();
    user.sees("Obj.dopr.");
    ASSERT_TRUE(user.isVisible("fob")) << "on the main page, beside Zařízení";
    expectBoxesTakeTheirWidths(user, {{"fob", 30, QString(30, 'F')}});
    user.retype("fob", "DAP Brno").press("TAB");
    user.page("Příjemce");
    EXPECT_EQ(user.text("fob"), "DAP Brno");
    addItem("MLYNEK");
    service_desk::save(user);
    EXPECT_EQ(QString(books.header(newest())[sypohb::fob]).trimmed(), "DAP Brno");
}

// Worked by hand: MLYNEK, AKUMULATOR and KAVOVAR entered in this order. With SORTXALI of the unit a click on
// the header "Kód" orders the items by their codes (AKUMULATOR, KAVOVAR, MLYNEK, or the other way round);
// without it they stay in the order entered.
TEST_F(InterventionWindowOptions, UnderSortxaliTheItemsAreOrderedByTheClickedHeader) {
    for (const bool sorting : {false, true}) {
        SCOPED_TRACE(sorting ? "SORTXALI" : "without SORTXALI");
        firm.set("SORTXALI", sorting, {.module = "SZ", .unit = "01"});
        newForDevice();
        const QStringList entered{"MLYNEK", "AKUMULATOR", "KAVOVAR"};
        for (const QString& code : entered)
            addItem(code);
        ASSERT_EQ(user.column("polozky", "Kód"), entered);
        user.clickHeader("polozky", "Kód");
        const QStringList shown = user.column("polozky", "Kód");
        if (sorting)
            EXPECT_THAT(shown, testing::AnyOf(ElementsAre("AKUMULATOR", "KAVOVAR", "MLYNEK"),
                                              ElementsAre("MLYNEK", "KAVOVAR", "AKUMULATOR")));
        else
            EXPECT_EQ(shown, entered);
        service_desk::save(user);
        user.closeWindow();
    }
}

// Worked by hand, for a new intervention: "Popis zařízení" (page Zařízení) can be typed only under EDITPOPIS,
// "Informace pro zákazníka" (page Zákazník) only under EDITINFO, the fault's "+" always; each window has its
// caption. The saved intervention opened for viewing, with both rights, lets none of the four be typed.
TEST_F(InterventionWindowOptions, EachDescriptionBlockIsTypedUnderItsOwnRightAndOnlyWhileEditing) {
    struct Block {
        const char* page;
        const char* button;
        const char* caption;
        const char* right;
    };
    const Block blocks[]{{"Zařízení", "Popis zařízení", "Popis zařízení", "EDITPOPIS"},
                         {"Zákazník", "Informace pro zákazníka", "Informace pro zákazníka", "EDITINFO"},
                         {"Zařízení", "+", "Reklamovaná závada", nullptr}};
    for (const bool granted : {false, true}) {
        firm.set("EDITPOPIS", granted, {"SZ"});
        firm.set("EDITINFO", granted, {"SZ"});
        newForDevice();
        for (const Block& block : blocks) {
            SCOPED_TRACE(QString("%1 %2").arg(block.caption).arg(granted).toStdString());
            user.page(block.page).click(block.button);
            ASSERT_EQ(user.title(), block.caption);
            EXPECT_EQ(user.isReadOnly("popis1") || !user.isEnabled("popis1"), block.right && !granted);
            user.click("Zavřít");
        }
        addItem("MLYNEK");
        service_desk::save(user);
    }

    firm.set("EDITPRACI", true, {"SZ"});
    openInRegister(newest());
    for (const Block& block : {blocks[0], blocks[1], blocks[2],
                               Block{"Zařízení", "Provedená práce", "Provedená práce", "EDITPRACI"}}) {
        SCOPED_TRACE(QString("viewed: %1").arg(block.caption).toStdString());
        user.page(block.page).click(block.button);
        ASSERT_EQ(user.title(), block.caption);
        EXPECT_TRUE(user.isReadOnly("popis1") || !user.isEnabled("popis1"));
        user.click("Zavřít");
    }
}

// Worked by hand: POPISZAR naming the one-text window descdokl1 makes "Popis zařízení" one long text while
// "Provedená práce" keeps its five lines; INFOZAK does the same for "Informace pro zákazníka"; with neither,
// DETPOPBLOK makes every block one long text.
TEST_F(InterventionWindowOptions, TheDescriptionWindowsKindFollowsItsSetting) {
    struct Case {
        const char* popiszar;
        const char* infozak;
        bool detpopblok;
        bool deviceOneText, workOneText, infoOneText;
    };
    const Case cases[]{{"descdokl1", "", false, true, false, false},
                       {"", "descdokl1", false, false, false, true},
                       {"", "", true, true, true, true},
                       {"", "", false, false, false, false}};
    firm.set("EDITPOPIS", true, {"SZ"});
    firm.set("EDITPRACI", true, {"SZ"});
    firm.set("EDITINFO", true, {"SZ"});
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("POPISZAR %1 INFOZAK %2 DETPOPBLOK %3")
                         .arg(c.popiszar, c.infozak)
                         .arg(c.detpopblok)
                         .toStdString());
        firm.set("POPISZAR", QString(c.popiszar), {"SZ"});
        firm.set("INFOZAK", QString(c.infozak), {"SZ"});
        firm.set("DETPOPBLOK", c.detpopblok, {"SZ"});
        newForDevice();
        const std::pair<const char*, bool> windows[]{{"Popis zařízení", c.deviceOneText},
                                                     {"Provedená práce", c.workOneText},
                                                     {"Informace pro zákazníka", c.infoOneText}};
        for (const auto& [button, oneText] : windows) {
            SCOPED_TRACE(button);
            user.page(QString(button) == "Informace pro zákazníka" ? "Zákazník" : "Zařízení").click(button);
            ASSERT_EQ(user.title(), button);
            EXPECT_EQ(user.isVisible("popis"), oneText);
            EXPECT_EQ(user.isVisible("popis5"), !oneText);
            user.click("Zavřít");
        }
        leaveUnsaved();
    }
}

// Worked by hand: BETA's intervention on KV-002 (commodity-free model KAVOVAR "Kávovar Beta" by Jura, bought
// on FP-2025-77 from Elektro Beta, "Neteče voda", its header naming BETA as "Beta u zdroje", Dlouhá 1, Brno
// 602 00, CZ and the recipient Sklad Beta, Krátká 2, Jihlava 586 01, CZ) with six device lines A0-A5, a work
// line, a fault line, a line for the customer and a grinder. Taken over into a new intervention, that one
// has the device fields, the fault text, the source as "Souv.doklad" and, being of the same module, the
// source's customer and addresses as they stand there, saved so (not BETA's own "Beta a.s."); it takes the
// first five device lines, the work line and the fault line, and neither the line for the customer nor the
// item. The button is not offered on a saved intervention being edited.
TEST_F(InterventionWindowOptions, TakingOverAnotherInterventionCopiesItsDeviceDataButNotItsItems) {
    const DocumentNumber source = books.write("SZ", {{"MLYNEK", 1, 500}},
                                              {.partner = "BETA",
                                               .fields = {{sypohb::vcislo, "KV-002"},
                                                          {sypohb::kodsest, "KAVOVAR"},
                                                          {sypohb::popsest, "Kávovar Beta"},
                                                          {sypohb::donazev, "Jura"},
                                                          {sypohb::doklno, "FP-2025-77"},
                                                          {sypohb::znazev, "Elektro Beta"},
                                                          {sypohb::popis, "Neteče voda"},
                                                          {sypohb::nazev, "Beta u zdroje"},
                                                          {sypohb::ulice, "Dlouhá 1"},
                                                          {sypohb::mesto, "Brno"},
                                                          {sypohb::psc, "602 00"},
                                                          {sypohb::stat, "CZ"},
                                                          {sypohb::prnazev, "Sklad Beta"},
                                                          {sypohb::prulice, "Krátká 2"},
                                                          {sypohb::prmesto, "Jihlava"},
                                                          {sypohb::prpsc, "586 01"},
                                                          {sypohb::prstat, "CZ"}}});
    Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
    for (int line = 0; line < 6; ++line)
        texts.insert({{sydesc::doklad, source},
                      {sydesc::typ, QString("A%1").arg(line)},
                      {sydesc::popis, QString("zařízení %1").arg(line)}});
    for (const auto& [type, text] : {std::pair{" 0", "práce"}, {"B0", "závada"}, {"C0", "pro zákazníka"}})
        texts.insert(
            {{sydesc::doklad, source}, {sydesc::typ, QString(type)}, {sydesc::popis, QString(text)}});

    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    const QString intervention = user.title();
    user.page("Zařízení").click("Převzít z dokladu");
    ASSERT_EQ(user.title(), "Výběr dokladu");
    user.pick("modul", "SZ").pick("jednno", "01").pick("cislodokl", source.text().mid(4));
    user.click("Vyber");
    ASSERT_EQ(user.title(), intervention);
    EXPECT_EQ(user.page("Zařízení").text("vcislo"), "KV-002");
    EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
    EXPECT_EQ(user.text("popsest"), "Kávovar Beta");
    EXPECT_EQ(user.text("donazev"), "Jura");
    EXPECT_EQ(user.text("popis"), "Neteče voda");
    // The customer's page is not turned to: leaving its partner code, where the page puts the user, fills
    // the customer's name and address from the partner's card again, as the code's check always does.
    EXPECT_EQ(user.page("Pořízení / ceny").text("doklno"), "FP-2025-77");
    EXPECT_EQ(user.text("znazev"), "Elektro Beta");
    EXPECT_EQ(user.page("Ostatní").text("odoklad"), source.text());
    EXPECT_THAT(user.rows("polozky"), IsEmpty()) << "no items are taken over";
    addItem("AKUMULATOR");
    service_desk::save(user);

    const DocumentNumber taken = newest();
    ASSERT_NE(taken, source);
    const Record header = books.header(taken);
    EXPECT_EQ(header[sypohb::odoklad], source);
    QStringList stored;
    for (const Field<QString>& field :
         {sypohb::vcislo, sypohb::kodsest, sypohb::popsest, sypohb::donazev, sypohb::doklno, sypohb::znazev,
          sypohb::popis, sypohb::prkod, sypohb::nazev, sypohb::ulice, sypohb::mesto, sypohb::psc,
          sypohb::stat, sypohb::prnazev, sypohb::prulice, sypohb::prmesto, sypohb::prpsc, sypohb::prstat})
        stored << QString(header[field]).trimmed();
    EXPECT_EQ(stored, (QStringList{"KV-002", "KAVOVAR", "Kávovar Beta", "Jura", "FP-2025-77", "Elektro Beta",
                                   "Neteče voda", "BETA", "Beta u zdroje", "Dlouhá 1", "Brno", "602 00", "CZ",
                                   "Sklad Beta", "Krátká 2", "Jihlava", "586 01", "CZ"}));
    EXPECT_THAT(descriptions(taken),
                ElementsAre(" 0 práce", "A0 zařízení 0", "A1 zařízení 1", "A2 zařízení 2", "A3 zařízení 3",
                            "A4 zařízení 4", "B0 závada"));
    EXPECT_EQ(books.lines(taken).size(), 1u) << "only the battery entered here";

    openInRegister(taken);
    user.click("uloz");
    ASSERT_TRUE(user.isVisible("Vlož")) << "being edited";
    EXPECT_FALSE(user.page("Zařízení").isVisible("Převzít z dokladu")) << "only for a new intervention";
}

// Worked by hand: the jobs SZ01 …1 (open) and …2 (finished). "Výběr dokladu" of a new intervention offers
// modules of the service kind only (SZ, not the invoices' FV); in SZ 01 it lists the open job and not the
// finished one until "Všechny zásahy" is ticked.
TEST_F(InterventionWindowOptions, OnlyUnfinishedJobsAreOfferedForTakingOverUnlessAllAreAsked) {
    const DocumentNumber open =
        books.write("SZ", {{"MLYNEK", 1, 500}}, {.fields = {{sypohb::vcislo, "KV-001"}}});
    const DocumentNumber finished =
        books.write("SZ", {{"MLYNEK", 1, 500}}, {.fields = {{sypohb::vcislo, "KV-001"}}});
    books.changeHeader(finished, {{sypohb::ukonceno, true}});
    const auto offered = [this](const DocumentNumber& job) {
        for (const QStringList& row : user.rows("cislodokl"))
            for (const QString& cell : row)
                if (cell.contains(job.text().mid(4)))
                    return true;
        return false;
    };

    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zařízení").click("Převzít z dokladu");
    ASSERT_EQ(user.title(), "Výběr dokladu");
    QStringList modules;
    for (const QStringList& row : user.rows("modul"))
        modules << row.value(0).trimmed();
    EXPECT_TRUE(modules.contains("SZ")) << modules.join(",").toStdString();
    EXPECT_FALSE(modules.contains("FV")) << modules.join(",").toStdString();
    user.pick("modul", "SZ").pick("jednno", "01");
    EXPECT_TRUE(offered(open));
    EXPECT_FALSE(offered(finished));
    user.check("szall");
    EXPECT_TRUE(offered(open));
    EXPECT_TRUE(offered(finished));
}

// Worked by hand: a new intervention for ALFA's KV-001 takes over BETA's claim RE01 on KV-002 (model
// KAVOVAR): the device fields and "Souv.doklad" come from the claim; the claim being of another module, the
// customer stays ALFA and its name stays ALFA's.
TEST_F(InterventionWindowOptions, TakingOverADocumentOfAnotherModuleLeavesTheCustomer) {
    const DocumentNumber claim = books.write("RE", {{"MLYNEK", 1, 500}},
                                             {.partner = "BETA",
                                              .fields = {{sypohb::vcislo, "KV-002"},
                                                         {sypohb::popsest, "Kávovar z reklamace"},
                                                         {sypohb::nazev, "Beta u zdroje"}}});
    books.changeHeader(claim, {{sypohb::kodsest, QString("KAVOVAR")}});
    newForDevice();
    user.page("Zařízení").click("Převzít z dokladu");
    ASSERT_EQ(user.title(), "Výběr dokladu");
    user.pick("modul", "RE").pick("jednno", "01").pick("cislodokl", claim.text().mid(4)).click("Vyber");
    addItem("AKUMULATOR");
    service_desk::save(user);
    const Record header = books.header(newest());
    EXPECT_EQ(QString(header[sypohb::vcislo]).trimmed(), "KV-002");
    EXPECT_EQ(QString(header[sypohb::popsest]).trimmed(), "Kávovar z reklamace");
    EXPECT_EQ(header[sypohb::odoklad], claim);
    EXPECT_EQ(QString(header[sypohb::prkod]).trimmed(), "ALFA");
    EXPECT_EQ(QString(header[sypohb::nazev]).trimmed(), "ALFA");
}

} // namespace
} // namespace tavelorn
