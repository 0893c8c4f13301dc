// The extended partner overview at its edges: its document pages' buttons without a row or with a document
// removed meanwhile, a document window opened twice, a new document reused for another partner, and the
// pages of a partner reached by a contact or hidden by the responsibility.

#include "core/writes/write_context.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/symods.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "output/manager/print_manager.h"
#include "platform/tables/work_areas.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/offered_rights.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ExtendedOverviewEdges : public testing::Test {
protected:
    ExtendedOverviewEdges() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("NOVAK", {{obprtn::nazev, "Novák, s.r.o."}, {obprtn::kodh, "JM"}});
        books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}, {obprtn::kodh, "JM"}});
        WriteContext stored;
        stored.servisni_stav = stored.replica = true;
        Cursor headers = books->unit("OP").open(sypohb::table);
        const auto add = [&](const char* module, const char* unit, int number, const char* partner) {
            headers.insert({{sypohb::doklad, DocumentNumber(module, unit, number)},
                            {sypohb::cislodokl, number},
                            {sypohb::prno, "01"},
                            {sypohb::prkod, partner}},
                           stored);
        };
        add("SZ", "01", 1001, "NOVAK");
        add("SZ", "91", 9001, "NOVAK");
        add("OP", "01", 2001, "NOVAK");
        add("FV", "01", 3001, "NOVAK");
        add("VY", "01", 5001, "NOVAK");
        Unit(session().firm(), "SK", "01")
            .open(obkont::table)
            .insert({{obkont::prno, "01"}, {obkont::prkod, "NOVAK"}, {obkont::kontakt, "Jana Nováková"}});
    }

    User& open() { return user.choose("Číselníky", "Obchodní", "Přehled partnerů se servisem"); }

    User& choose(const QString& text, const QString& code) {
        user.page("Hledání dle partnera");
        return user.type("hledej.nazev.hodnota", text).press("ENTER").pick("hledej.nazev.seznam", code);
    }

    QStringList numbersOn(const QString& caption, const QString& page) {
        user.page(caption);
        return user.column("info." + page + ".seznam", "Číslo");
    }

    std::vector<QStringList> allPages() {
        return {numbersOn("Servisy", "sz"), numbersOn("Objednávky", "op"), numbersOn("Faktury", "fv"),
                numbersOn("Výroba", "vy"), numbersOn("Obch.případy", "sz9")};
    }

    void closeFront() {
        user.closeWindow();
        if (user.isAsked("bez uložení") || user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

const std::vector<QStringList> novaksPages{{"1001"}, {"2001"}, {"3001"}, {"5001"}, {"9001"}};

// The document pages in the order of their tabs, by caption and name.
const std::pair<const char*, const char*> documentPages[]{
    {"Servisy", "sz"}, {"Objednávky", "op"}, {"Faktury", "fv"}, {"Výroba", "vy"}, {"Obch.případy", "sz9"}};

// KOVO has no documents. Every document page has "Nový doklad", "Doklad" and "Tisk" under the names that the
// firm's formulas address them by; "Doklad" and "Tisk" say there is no row and open nothing.
TEST_F(ExtendedOverviewEdges, TheDocumentButtonsWithoutARowSayThereIsNone) {
    open();
    choose("kovo", "KOVO");
    for (const auto& [caption, page] : documentPages) {
        SCOPED_TRACE(page);
        user.page(caption);
        ASSERT_THAT(user.rows(QString("info.%1.seznam").arg(page)), IsEmpty());
        for (const auto& [button, shown] :
             {std::pair{"novy", "Nový doklad"}, {"dokl", "Doklad"}, {"tisk", "Tisk"}})
            EXPECT_EQ(user.text(QString("info.%1.%2").arg(page, button)), shown) << button;
        for (const char* button : {"dokl", "tisk"}) {
            const QStringList windows = user.windows();
            user.click(QString("info.%1.%2").arg(page, button)).sees("SYMODS 9").click("OK");
            EXPECT_EQ(user.windows(), windows) << button;
        }
    }
}

// A listed order that another user removed meanwhile: "Doklad" is refused by the document window
// (SYMODS 1) and no window is shown.
TEST_F(ExtendedOverviewEdges, ADocumentRemovedMeanwhileOpensNoWindow) {
    open();
    choose("novak", "NOVAK");
    ASSERT_THAT(numbersOn("Objednávky", "op"), ElementsAre("2001"));
    user.pickRow("info.op.seznam", 0);
    Cursor headers = books->unit("OP").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("OP", "01", 2001)));
    headers.remove();
    const QStringList windows = user.windows();
    user.click("info.op.dokl").sees("SYMODS 1").click("OK");
    EXPECT_EQ(user.windows(), windows);
    EXPECT_EQ(user.title(), "Přehled partnerů");
}

// "Doklad" twice on an order: one window, brought forward; without EDIT of OP 01 it stays read-only.
TEST_F(ExtendedOverviewEdges, ADocumentOpenedAgainIsBroughtForwardAsItWasOpened) {
    shell.set("EDIT", false, {.module = "OP", .unit = "01"});
    open();
    choose("novak", "NOVAK").page("Objednávky").pickRow("info.op.seznam", 0).click("info.op.dokl");
    const QString document = user.title();
    ASSERT_NE(document, "Přehled partnerů");
    EXPECT_EQ(user.text("prkod"), "NOVAK");
    EXPECT_TRUE(user.isReadOnly("prkod") || !user.isEnabled("prkod"));
    user.switchTo("Přehled partnerů").click("info.op.dokl");
    EXPECT_EQ(user.title(), document);
    EXPECT_EQ(user.windows().count(document), 1);
    EXPECT_TRUE(user.isReadOnly("prkod") || !user.isEnabled("prkod"));
    closeFront();
}

// "Nový doklad" for unit OP 01 while that new order is still open: the same window comes forward with the
// partner chosen now in its header.
TEST_F(ExtendedOverviewEdges, ANewDocumentStillOpenTakesThePartnerChosenNow) {
    open();
    choose("novak", "NOVAK").page("Objednávky").click("info.op.novy").pick("seznam", "01").click("Vybrat");
    const QString document = user.title();
    EXPECT_EQ(user.text("prkod"), "NOVAK");
    user.switchTo("Přehled partnerů");
    choose("kovo", "KOVO").page("Objednávky").click("info.op.novy").pick("seznam", "01").click("Vybrat");
    EXPECT_EQ(user.title(), document);
    EXPECT_EQ(user.windows().count(document), 1);
    EXPECT_EQ(user.text("prkod"), "KOVO");
    closeFront();
}

// A contact of NOVAK chosen in the contact search shows NOVAK's documents, as the partner search does.
TEST_F(ExtendedOverviewEdges, ThePartnerReachedByItsContactShowsTheSameDocuments) {
    open();
    choose("novak", "NOVAK");
    EXPECT_EQ(allPages(), novaksPages);
    user.page("Hledání dle kontaktu").type("hledej.kontakt.hodnota", "jana").press("ENTER");
    user.pickRow("hledej.kontakt.seznam", 0);
    EXPECT_EQ(allPages(), novaksPages);
}

// Region JM with JENZODPOV: NOVAK is another salesperson's, so the added pages stay empty from either
// search list while its business data show.
TEST_F(ExtendedOverviewEdges, AnotherSalespersonsPartnerLeavesTheDocumentPagesEmptyFromEitherSearch) {
    Cursor partners = books->unit("SK").open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek("01", "NOVAK"));
    partners.update({{obprtn::zodpoved, "Jiná Osoba"}});
    shell.set("REGION", "JM", {"SY"});
    shell.set("JENZODPOV", true, {.module = "OB", .list = "PRTN"});
    const std::vector<QStringList> empty(5);
    open();
    choose("novak", "NOVAK");
    EXPECT_EQ(user.text("info.obchod.nazev"), "Novák, s.r.o.");
    EXPECT_EQ(allPages(), empty);
    user.page("Hledání dle kontaktu").type("hledej.kontakt.hodnota", "jana").press("ENTER");
    user.pickRow("hledej.kontakt.seznam", 0).page("Obchodní inf.");
    EXPECT_EQ(user.text("info.obchod.nazev"), "Novák, s.r.o.");
    EXPECT_EQ(allPages(), empty);
}

// Orders unit 02, whose layout number is 7: the print of NOVAK's order 2002 of that unit asks the print
// manager for OPDOKL07, which the catalogue lacks; that is said, nothing is printed, and the overview lists
// the partner's orders as before.
TEST_F(ExtendedOverviewEdges, ThePrintAsksForTheReportOfThePrintedDocumentsUnit) {
    giveTheFirmItsParticulars();
    books->addUnit("OP", "02", "Objednávky Brno");
    Cursor units = books->unit("OP").open(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek(QString("OP"), QString("02")));
    units.update({{syjedn::wdno, 7}});
    WriteContext stored;
    stored.servisni_stav = stored.replica = true;
    books->unit("OP")
        .open(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("OP", "02", 2002)},
                 {sypohb::cislodokl, 2002},
                 {sypohb::prno, "01"},
                 {sypohb::prkod, "NOVAK"}},
                stored);
    open();
    choose("novak", "NOVAK");
    ASSERT_THAT(numbersOn("Objednávky", "op"), ElementsAre("2001", "2002"));
    user.pickRow("info.op.seznam", 1);
    const QStringList windows = user.windows();
    user.click("info.op.tisk").sees("OPDOKL07 není v katalogu").click("OK");
    EXPECT_EQ(user.windows(), windows);
    EXPECT_THAT(numbersOn("Objednávky", "op"), ElementsAre("2001", "2002"));
    EXPECT_THAT(numbersOn("Servisy", "sz"), ElementsAre("1001"));
}

// The orders' unit choice left without a unit opens no window, and the orders module keeps the user's own
// unit 01 that the button set, though 02 was current before.
TEST_F(ExtendedOverviewEdges, ANewDocumentLeftWithoutAUnitOpensNothing) {
    books->addUnit("OP", "02", "Objednávky Brno");
    grantOffered(shell, "JEDNAKT", QString("01"), {"OP"});
    session().setCurrentUnit("OP", "02");
    open();
    choose("novak", "NOVAK").page("Objednávky");
    const QStringList windows = user.windows();
    user.click("info.op.novy");
    ASSERT_EQ(user.title(), "Výběr typu dokladu");
    EXPECT_THAT(user.column("seznam", "Jednotka"), ElementsAre("01", "02"));
    user.press("ESCAPE");
    EXPECT_EQ(user.windows(), windows);
    EXPECT_EQ(user.title(), "Přehled partnerů");
    EXPECT_EQ(session().currentUnit("OP"), "01");
}

// The orders' module made one that neither moves stock nor posts to the ledger: the print of NOVAK's order
// 2001 hands the manager its header alone, with no items, layers or ledger lines beside it, one row for the
// order, and the overview's tables are as before once the manager closes.
TEST_F(ExtendedOverviewEdges, TheHeaderOfAModuleWithoutStockOrLedgerIsPrintedAlone) {
    giveTheFirmItsParticulars();
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("OP"));
    modules.update({{symods::issklad, false}, {symods::isuc, false}});
    open();
    choose("novak", "NOVAK").page("Objednávky");
    user.pickRow("info.op.seznam", 0);
    const QStringList before = workAreas::aliases();
    user.click("info.op.tisk");
    const auto manager = std::dynamic_pointer_cast<tisk8>(Window::active());
    ASSERT_TRUE(manager) << "no print manager";
    EXPECT_EQ(manager->variant(), "OPDOKL01");
    const QString alias = workAreas::selected();
    EXPECT_THAT(workAreas::relations(alias), IsEmpty());
    QStringList added;
    for (const QString& name : workAreas::aliases())
        if (!before.contains(name) && name.startsWith("tisk", Qt::CaseInsensitive))
            added << name;
    EXPECT_THAT(added, IsEmpty());
    int rows = 0;
    Cursor& headers = workAreas::get(alias);
    for (bool more = headers.top(); more; more = workAreas::skipRelated(alias))
        rows += DocumentNumber(headers.record()[sypohb::doklad]) == DocumentNumber("OP", "01", 2001);
    EXPECT_EQ(rows, 1);
    user.click("Skončit");
    EXPECT_THAT(numbersOn("Objednávky", "op"), ElementsAre("2001"));
}

} // namespace
} // namespace tavelorn
