// The layouts of a service intervention that a unit's layout number chooses: each written, saved and opened
// again through its register, its items ordered by a clicked header, the advance asked for in percent, and
// the delivered quantity that another user's delivery raises while an event is edited.

#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "handles/ucproj.h"
#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

class ServiceLayouts : public testing::Test {
protected:
    ServiceLayouts() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 10));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        books.addPartner("PORADATEL");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA", {{szcisl::vyrobil, "Jura"}});
    }

    /// The unit's layout number and its repair time.
    void layout(int number) { books.changeUnit("SZ", {{syjedn::wdno, number}, {syjedn::dobavyr, 14}}); }

    DocumentNumber last() {
        Cursor headers = openHeaders(firm.unit("SZ"));
        headers.seekLast(Prefix{QString("SZ01")});
        return headers.atEnd() ? DocumentNumber() : DocumentNumber(headers[sypohb::doklad]);
    }

    void save() { service_desk::save(user); }

    void addItem(const QString& code, const QString& quantity) {
        service_desk::addPricedItem(user, code, quantity);
    }

    /// The first text of block "A" as stored.
    QString firstText(const DocumentNumber& document) {
        Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
        for (const Record& row : texts.startingWith(document, Prefix{QString("A")}))
            return QString(row[sydesc::popis]).trimmed();
        return {};
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Every layout of an intervention, and a claim, shows under "Aktuální stav" the code of the current state,
// for a new document the first state of its unit's route (the smallest place that is not 0).
TEST_F(ServiceLayouts, EachLayoutShowsTheCurrentStateByItsCode) {
    const struct {
        const char* module;
        int wdno;
        const char* first;
    } cases[] = {{"SZ", 1, "PRIJATO"},
                 {"SZ", 4, "PRIJATO"},
                 {"SZ", 5, "PRIJATO"},
                 {"SZ", 95, "PRIJATO"},
                 {"RE", 1, "PRIJATA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.module).arg(c.wdno).toStdString());
        if (QString(c.module) == "SZ")
            layout(c.wdno);
        const QString module = c.module;
        user.start([module] { GENMODUL(module); }).click("Nový doklad");
        EXPECT_EQ(user.text("lszstav"), "Aktuální stav");
        EXPECT_EQ(user.text("stav"), c.first);
        EXPECT_TRUE(user.isReadOnly("stav") || !user.isEnabled("stav"));
        EXPECT_EQ(user.text("prubehst"), "Stav probíhá");
        user.closeWindow();
        if (user.isAsked("Opravdu chcete skončit bez uložení?"))
            user.click("OK");
        user.closeWindow();
    }
}

// Each layout with its pages; the seller's layouts keep the seller and take the term from the repair time.
TEST_F(ServiceLayouts, EachLayoutIsWrittenSavedAndOpenedAgain) {
    struct Case {
        int wdno;
        QStringList pages;
        /// The page and box of the first text, and whether the device is typed in the window.
        QString textPage, textBox;
        bool device;
        bool seller;
    };
    const Case cases[] = {
        {2,
         {"Zařízení", "Zákazník", "Pořízení / ceny", "Platba", "Ostatní"},
         "Zařízení",
         "prislusenstvi",
         true,
         false},
        {4, {"Popis případu", "Zákazník", "Provoz", "Platba"}, "Popis případu", "popispripadu", false, true},
        {5,
         {"Popis případu", "Zákazník", "Provoz", "Platba", "Zařízení"},
         "Popis případu",
         "popispripadu",
         true,
         true},
        {95,
         {"Popis případu", "Zákazník/Plátce", "Pořadatel", "Platba", "Místo pořádání"},
         "Popis případu",
         "popispripadu",
         true,
         true},
    };
    firm.set("POVOLKOD", true, {"SZ"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wdno);
        layout(c.wdno);
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        for (const QString& page : c.pages) {
            user.page(page);
            // An event's customer and organiser are not passed over empty, as no partner has an empty code.
            if (c.wdno == 95 && page == "Zákazník/Plátce")
                user.retype("prkod", "PORADATEL").press("TAB");
            if (c.wdno == 95 && page == "Pořadatel")
                user.retype("ucel", "PORADATEL").press("TAB");
        }
        EXPECT_FALSE(user.isVisible("prijemce")) << "no layout but the first has the recipient";
        user.page(c.textPage).type(c.textBox, "Hadice a odvápňovač");
        if (c.device) {
            user.page(c.pages.back() == "Ostatní" ? "Zařízení" : c.pages.back())
                .type("vcislo", "KV-001")
                .press("TAB");
            EXPECT_EQ(user.text("popsest"), "Kávovar X200");
            user.picture(inRunFolder(QString("sz_layout%1_device.png").arg(c.wdno)));
            // The device's customer comes with it, but not into an event, which is paid by whom it names.
            EXPECT_EQ(user.page(c.pages[1]).text("prkod"), c.wdno == 95 ? "PORADATEL" : "ALFA");
        }
        user.page(c.pages[1]).retype("prkod", "ALFA").press("TAB");
        addItem("MLYNEK", "1");
        user.picture(inRunFolder(QString("sz_layout%1.png").arg(c.wdno)));
        save();

        const DocumentNumber job = last();
        ASSERT_FALSE(job.isEmpty());
        const Record header = books.header(job);
        EXPECT_EQ(header[sypohb::prkod], "ALFA");
        EXPECT_EQ(firstText(job), "Hadice a odvápňovač");
        EXPECT_EQ(header[sypohb::zodpoved].isEmpty(), !c.seller) << "the seller stays the one who wrote it";
        if (c.seller) {
            EXPECT_EQ(header[sypohb::phdat], Date(2026, 3, 24)) << "the issue and the unit's 14 days";
        }

        user.pickRow("doklady", 0).click("Detail");
        EXPECT_EQ(user.page(c.textPage).text(c.textBox), "Hadice a odvápňovač");
        EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"MLYNEK"});
        user.click("Zavřít").click("Skončit");
    }
}

// Worked by hand: MLYNEK, AKUMULATOR and KAVOVAR entered in this order under SORTXALI of the module and unit.
// In every other layout of an intervention a click on the header "Kód" orders them by code, ascending; a
// claim's items keep the order they were entered in, since a claim does not read the right.
TEST_F(ServiceLayouts, UnderSortxaliEveryInterventionLayoutOrdersItsItemsByTheClickedHeader) {
    books.addItem("AKUMULATOR");
    books.write("FP", {{"AKUMULATOR", 5, 100}, {"KAVOVAR", 2, 1000}});
    books.addSalePrice("AKUMULATOR", 200);
    books.addSalePrice("KAVOVAR", 1500);
    const QStringList entered{"MLYNEK", "AKUMULATOR", "KAVOVAR"};
    const struct {
        const char* module;
        int wdno;
        const char* customerPage;
        QStringList ordered;
    } cases[] = {{"SZ", 2, "Zákazník", {"AKUMULATOR", "KAVOVAR", "MLYNEK"}},
                 {"SZ", 4, "Zákazník", {"AKUMULATOR", "KAVOVAR", "MLYNEK"}},
                 {"SZ", 5, "Zákazník", {"AKUMULATOR", "KAVOVAR", "MLYNEK"}},
                 {"SZ", 95, "Zákazník/Plátce", {"AKUMULATOR", "KAVOVAR", "MLYNEK"}},
                 {"RE", 1, "Dodavatel", entered}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.module).arg(c.wdno).toStdString());
        const QString module = c.module;
        firm.set("POVOLKOD", true, {module});
        firm.set("SORTXALI", true, {.module = module, .unit = "01"});
        if (module == "SZ")
            layout(c.wdno);
        user.start([module] { GENMODUL(module); }).click("Nový doklad");
        if (c.wdno == 95)
            user.page("Pořadatel").type("ucel", "PORADATEL").press("TAB");
        user.page(c.customerPage).retype("prkod", "ALFA").press("TAB");
        for (const QString& code : entered)
            addItem(code, "1");
        ASSERT_EQ(user.column("polozky", "Kód"), entered);
        user.clickHeader("polozky", "Kód");
        EXPECT_EQ(user.column("polozky", "Kód"), c.ordered);
        user.closeWindow();
        if (user.isAsked("Opravdu chcete skončit bez uložení?"))
            user.click("OK");
        user.closeWindow();
    }
}

// The accessories of layout 02 are a text that keeps its tabs.
TEST_F(ServiceLayouts, TheAccessoriesTakeTabs) {
    layout(2);
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zařízení").type("vcislo", "KV-001").press("TAB").type("prislusenstvi", "Hadice\tkabel");
    EXPECT_EQ(user.focus(), "prislusenstvi");
    addItem("MLYNEK", "1");
    save();
    EXPECT_EQ(firstText(last()), "Hadice\tkabel");
}

// The advance is shown in percent of the total with VAT and, under ZALBEZDPH, typed in percent of the total
// without it; a percentage passed over as shown changes nothing and a document without a total keeps the
// advance typed.
TEST_F(ServiceLayouts, TheAdvanceIsShownOfTheTotalAndTypedOfItsBase) {
    struct Case {
        const char* what;
        bool withoutVat;
        int items;
        QString advance, percent, shown, kept;
    };
    // One mill at 500 and 21 % VAT: 605.00 with VAT, 500.00 without.
    const Case cases[] = {
        {"half of the total", false, 1, "0", "50", "0,00", "302,50"},
        {"within half a percent", false, 1, "302,50", "50,3", "50,00", "302,50"},
        {"of the total without VAT", true, 1, "100", "30", "16,53", "150,00"},
        {"passed over as shown without VAT", true, 1, "100", "16,53", "16,53", "100,00"},
        {"no total yet", false, 0, "500", "25", "0,00", "500,00"},
    };
    layout(4);
    firm.set("POVOLKOD", true, {"SZ"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        firm.set("ZALBEZDPH", c.withoutVat, {"SZ"});
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        for (int i = 0; i < c.items; ++i)
            addItem("MLYNEK", "1");
        user.page("Platba").retype("fdevcastka", c.advance).press("TAB");
        EXPECT_EQ(user.text("procenta"), c.shown);
        user.retype("procenta", c.percent).press("TAB");
        EXPECT_EQ(user.text("fdevcastka"), c.kept);
        user.picture(inRunFolder("sz_layout4_payment.png"));
        save();
        EXPECT_EQ(books.header(last())[sypohb::fdevcastka].toString(2).replace('.', ','), c.kept);
    }
}

// Another user's delivery from an event raises its delivered quantity while the event is edited: the save
// of the event keeps what was delivered, or the request would look undelivered and be delivered twice.
TEST_F(ServiceLayouts, AnEventEditedMeanwhileKeepsWhatWasDelivered) {
    layout(95);
    firm.set("POVOLKOD", true, {"SZ"});
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Pořadatel").type("ucel", "PORADATEL").press("TAB");
    user.page("Zákazník/Plátce").retype("prkod", "ALFA").press("TAB");
    EXPECT_EQ(user.page("Pořadatel").text("prnazev"), "PORADATEL")
        << "the organiser's name and address, which the paying customer leaves";
    addItem("MLYNEK", "3");
    save();
    const DocumentNumber event = last();

    user.pickRow("doklady", 0).click("Detail").click("Opravit");
    Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(event)[skpzhb::cislopz]));
    items.update({{skpzhb::dodano, 2}});
    user.page("Platba").retype("vsymbol", "2026031").press("TAB");
    user.picture(inRunFolder("sz_layout95.png"));
    user.click("Uložit");
    EXPECT_EQ(books.header(event)[sypohb::vsymbol], "2026031");
    EXPECT_EQ(books.request(event)[skpzhb::dodano], 2_d);
}

// Under `editvyrno` a seller's case gets its project from its number where the unit's function names none:
// no project is made with an empty code.
TEST_F(ServiceLayouts, ACaseIsGivenAProjectWithACode) {
    registry().routine("ZADNYPROJEKT", [] { return QString(); });
    layout(4);
    books.changeUnit("SZ", {{syjedn::editvyrno, true}, {syjedn::vyrnofce, "ZADNYPROJEKT"}});
    firm.set("POVOLKOD", true, {"SZ"});
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last();
    EXPECT_EQ(books.header(job)[sypohb::projekt], job.text().mid(2, 10));
    Cursor projects = firm.unit("SZ").open(ucproj::table, "projekt");
    EXPECT_TRUE(projects.seek(job.text().mid(2, 10)));
    EXPECT_FALSE(projects.seek(QString()));
}

// Layout 02 numbers a missing variable symbol and keeps a typed one, under `editvyrno` too, and makes no
// project that the document does not name.
TEST_F(ServiceLayouts, TheSecondLayoutKeepsATypedSymbolAndMakesNoProjectOfItsNumber) {
    layout(2);
    books.changeUnit("SZ", {{syjedn::editvyrno, true}});
    firm.set("POVOLKOD", true, {"SZ"});
    const auto write = [&](const QString& symbol) {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        if (!symbol.isEmpty())
            user.page("Platba").retype("vsymbol", symbol).press("TAB");
        addItem("MLYNEK", "1");
        save();
        return last();
    };
    const DocumentNumber typed = write("2026777");
    EXPECT_EQ(books.header(typed)[sypohb::vsymbol], "2026777");
    const DocumentNumber numbered = write("");
    EXPECT_EQ(books.header(numbered)[sypohb::vsymbol], numbered.text().mid(2, 10));
    EXPECT_EQ(books.header(numbered)[sypohb::projekt], "");
    EXPECT_EQ(firm.unit("SZ").open(ucproj::table).all().records().size(), 0u) << "no project was named";
}

} // namespace
} // namespace tavelorn
