// The work item window of a service intervention beyond its priced rows: the rights that open each row as
// the window refreshes, the settings that value and fill them, and its own check of the code, which finds
// goods by their bar code and alternative codes and refuses what the code list cannot post.

#include "core/messages.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skpkod.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypole.h"
#include "handles/vkcisl.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class WorkItemRows : public testing::Test {
protected:
    WorkItemRows() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        service_desk::addRepairWork(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        firm.set("POLWDNO", "W1", {"SZ"});
    }

    void grant(const QStringList& rights, bool granted = true) {
        for (const QString& right : rights)
            firm.set(right, granted, {"SZ"});
    }

    /// A new intervention for the device KV-001 with the item window open on a new item.
    void newItem() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
        user.click("Vlož");
    }

    void newWorkItem() {
        newItem();
        user.pick("typ", "Výkon").press("TAB");
    }

    /// Leaves the item and the unsaved intervention.
    void leave() {
        user.click("Skončit").closeWindow();
        if (user.isAsked("Opravdu chcete skončit bez uložení?"))
            user.click("OK");
    }

    /// The refusal told, in a message to answer or in a notice.
    void refused(const QString& text) {
        if (user.isAsked(text))
            user.click("OK");
        else
            EXPECT_TRUE(user.notices().contains(text)) << text.toStdString();
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Without its right a row is closed and its total shows question marks for its digits, the plan's and the
// work done's as the invoice's; a right granted while the window is open opens its row at the next refresh.
TEST_F(WorkItemRows, EachRowIsOpenedByItsOwnRightAtEveryRefresh) {
    struct Case {
        QString right, quantity, total, other;
    };
    const Case cases[] = {{"WEDITMN", "mnoz", "cena", "distmnoz"}, {"WEDITDMN", "distmnoz", "dcena", "mnoz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right.toStdString());
        grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
        grant({c.right}, false);
        newWorkItem();
        user.type("kod", "OPRAVA").press("TAB");
        EXPECT_FALSE(user.isEnabled(c.quantity));
        EXPECT_FALSE(user.isVisible(c.total)) << "no digits of the total are shown";
        ASSERT_TRUE(user.isVisible("skryta" + c.total));
        EXPECT_THAT(user.text("skryta" + c.total).toStdString(), testing::MatchesRegex("[?, ]+"));
        EXPECT_TRUE(user.isEnabled(c.other));
        EXPECT_TRUE(user.isEnabled("mnozuc"));

        grant({c.right});
        user.retype(c.other, "2").press("TAB");
        EXPECT_TRUE(user.isEnabled(c.quantity)) << "the right is read again as the window refreshes";
        EXPECT_TRUE(user.isVisible(c.total));
        leave();
    }
}

// The block's rows and columns are captioned as the window's table gives them, on no pages; the serial
// numbers and breakdown belong to goods with a code only.
TEST_F(WorkItemRows, TheBlockIsCaptionedAndItsButtonsServeGoodsWithACodeOnly) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    newWorkItem();
    for (const char* caption : {"Plán", "Skutečnost", "K fakturaci", "Množství", "Celková cena"})
        user.sees(caption);
    EXPECT_TRUE(user.pages().isEmpty());
    EXPECT_FALSE(user.isVisible("mjedn")) << "no unit of measure";
    EXPECT_FALSE(user.isVisible("neuctmn")) << "no uninvoiced quantity";
    user.type("kod", "OPRAVA").press("TAB");
    user.click("S/N").sees(messageText("POLOZKY", 39)).click("OK");
    user.click("Rozklad").sees(messageText("POLOZKY", 59)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu") << "nothing opened for a work item";
    leave();
}

// The unit's settings decide how the plan and the work done are valued and filled: at the purchase price
// 150, at the sale price 400 under NAPROCENA; the work done starts as planned unless NEPLNDIST.
TEST_F(WorkItemRows, TheSettingsValueThePlanAndFillTheWorkDone) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    struct Case {
        QString setting;
        QString done, plan, doneTotal, invoiced;
    };
    const Case cases[] = {
        {"", "1,00", "300,00", "450,00", "800,00"},
        {"NAPROCENA", "1,00", "800,00", "1200,00", "800,00"},
        {"NEPLNDIST", "0,00", "300,00", "450,00", "800,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        for (const QString setting : {"NAPROCENA", "NEPLNDIST"})
            firm.set(setting, setting == c.setting, {setting == "NAPROCENA" ? "SK" : "SZ"});
        newWorkItem();
        user.type("kod", "OPRAVA").press("TAB");
        EXPECT_EQ(user.text("distmnoz"), c.done);
        user.retype("mnoz", "2").press("TAB").retype("distmnoz", "3").press("TAB");
        user.retype("mnozuc", "2").press("TAB");
        EXPECT_EQ(user.text("cena").remove(' '), c.plan);
        EXPECT_EQ(user.text("dcena").remove(' '), c.doneTotal);
        EXPECT_EQ(user.text("ucena").remove(' '), c.invoiced);
        leave();
    }
}

// A work just chosen shows the line price of the price list in both totals: 400 and its 21 % VAT, 484; each
// total is valued anew only as its own quantity is left, at the purchase price 150.
TEST_F(WorkItemRows, AChosenCodeShowsItsLinePriceUntilAQuantityIsLeft) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    newWorkItem();
    user.type("kod", "OPRAVA").press("TAB");
    EXPECT_EQ(user.text("cena"), "484,00");
    EXPECT_EQ(user.text("dcena"), "484,00");
    user.retype("mnoz", "1").press("TAB");
    EXPECT_EQ(user.text("cena"), "150,00");
    EXPECT_EQ(user.text("dcena"), "484,00") << "the work done's total is not touched";
    leave();
}

// A free line needs a code; a work code that no list has, or whose posting group is empty, is refused and
// emptied, the user kept in the field.
TEST_F(WorkItemRows, TheCodeCheckRefusesWhatTheListCannotPost) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    books.addWork("BEZSKUP", {{card_fields::kodz, ""}});
    newItem();
    user.pick("typ", "Volná položka").press("TAB");
    user.type("kod", "X").press("BACKSPACE").press("TAB");
    refused(messageText("POLOZKY", 22));
    EXPECT_EQ(user.focus(), "kod");

    user.pick("typ", "Výkon").press("TAB");
    user.type("kod", "NEZNAMA").press("TAB");
    if (user.title() == "Číselník výkonů")
        user.press("ESCAPE");
    refused(messageText("POLOZKY", 23));
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_EQ(user.focus(), "kod");

    user.type("kod", "BEZSKUP").press("TAB");
    if (user.title() == "Číselník výkonů")
        user.press("ESCAPE");
    refused(messageText("XXCISL", 21));
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_EQ(user.focus(), "kod");
    leave();
}

// Goods are found by their bar code, under CZEAN also typed on the Czech number row, and by an alternative
// code whose row is not cancelled; found, they take the code list's sale location unless BLOKLOKACE.
TEST_F(WorkItemRows, GoodsAreFoundByTheirOtherCodesAndTakeTheirSaleLocation) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    books.addLocation("02");
    books.addItem("TESNENI", {{skcisl::eankod, "8590001"}, {skcisl::prolok, "02"}});
    books.write("FP", {{"TESNENI", 4, 20}});
    Cursor alternatives = books.unit("SK").open(skpkod::table);
    alternatives.insert({{skpkod::kod, "TESNENI"}, {skpkod::pkod, "ALT-7"}});
    alternatives.insert({{skpkod::kod, "TESNENI"}, {skpkod::pkod, "ALT-8"}, {skpkod::zruseno, true}});
    struct Case {
        QString typed;
        bool czean, blocked;
        QString code, location;
    };
    const Case cases[] = {
        {"8590001", false, false, "TESNENI", "02"}, {"ALT-7", false, false, "TESNENI", "02"},
        {"áříééé+", true, false, "TESNENI", "02"},  {"8590001", false, true, "TESNENI", "01"},
        {"áříééé+", false, false, "", "01"},        {"ALT-8", false, false, "", "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        firm.set("CZEAN", c.czean, {"SK"});
        firm.set("BLOKLOKACE", c.blocked, {"SK"});
        newItem();
        EXPECT_EQ(user.text("lokace"), "01");
        user.type("kod", c.typed).press("TAB");
        if (c.code.isEmpty()) {
            if (user.title() == "Číselník zboží")
                user.press("ESCAPE");
            refused(messageText("POLOZKY", 23));
        }
        EXPECT_EQ(user.text("kod"), c.code);
        EXPECT_EQ(user.text("lokace"), c.location);
        leave();
    }
}

// In a module of kind P or M a found code leaves the item's location as it stands, where the module's own
// kind takes the code list's sale location 02 of the seal. The customer is typed: in these kinds the device
// does not bring him.
TEST_F(WorkItemRows, AModuleOfKindPOrMKeepsTheLocationOfAFoundCode) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    books.addLocation("02");
    books.addItem("TESNENI", {{skcisl::prolok, "02"}});
    books.write("FP", {{"TESNENI", 4, 20}});
    Cursor modules = openTable("DATA\\SYMODS00", "kod");
    ASSERT_TRUE(modules.seek(QString("SZ")));
    const QString own = modules.record()[symods::typm];
    for (const auto& [kind, location] :
         {std::pair{own, "02"}, std::pair{QString("P"), "01"}, std::pair{QString("M"), "01"}}) {
        SCOPED_TRACE(kind.toStdString());
        ASSERT_TRUE(modules.seek(QString("SZ")));
        modules.update({{symods::typm, kind}});
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        user.click("Vlož");
        EXPECT_EQ(user.text("lokace"), "01");
        user.type("kod", "TESNENI").press("TAB");
        EXPECT_EQ(user.text("kod"), "TESNENI");
        EXPECT_EQ(user.text("lokace"), location);
        leave();
    }
}

// The work's posting group emptied by another user after the code was taken: the save refuses the item and
// the intervention gets no item.
TEST_F(WorkItemRows, ACodeThatLostItsPostingGroupMeanwhileIsNotSaved) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    newWorkItem();
    user.type("kod", "OPRAVA").press("TAB");
    Cursor works = books.unit("SK").open(vkcisl::table, "KOD");
    ASSERT_TRUE(works.seek("OPRAVA"));
    works.update(Record(works.record()).set(vkcisl::kodz, QString()));
    user.click("Ulož").sees(messageText("XXCISL", 21)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    user.click("Skončit");
    EXPECT_TRUE(user.rows("polozky").empty());
    user.closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");
}

// A location that the user may not touch (ZAMEK of the stock module for it) takes no new goods item, and an
// item already there keeps its quantity: each save is refused with its own message and the item stays as it
// was. An item there whose quantity stays is saved.
TEST_F(WorkItemRows, ALockedLocationTakesNoNewGoodsAndNoChangedQuantity) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    newItem();
    user.type("kod", "MLYNEK").press("TAB").retype("mnoz", "1").press("TAB");
    user.click("Ulož").click("Skončit");
    service_desk::save(user);
    user.closeWindow();
    const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");

    firm.set("ZAMEK", true, {.module = "SK", .unit = "01", .location = "01"});
    newItem();
    user.type("kod", "MLYNEK").press("TAB");
    ASSERT_EQ(user.text("lokace").trimmed(), "01");
    user.click("Ulož");
    refused(messageText("POLOZKY", 3));
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    user.click("Skončit");
    EXPECT_TRUE(user.rows("polozky").empty());
    user.closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");
    user.closeWindow();

    user.start([] { GENMODUL("SZ"); });
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail").click("Opravit");
    user.pickRow("polozky", 0).click("Edituj");
    user.retype("mnoz", "2").press("TAB").click("Ulož");
    refused(messageText("POLOZKY", 4));
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    user.retype("mnoz", "1").press("TAB").retype("popis", "Mlýnek opravený").press("TAB").click("Ulož");
    EXPECT_NE(user.title(), "Detail položky servisního zásahu");
    user.click("Uložit");
    const Record item = books.request(job);
    EXPECT_EQ(item[skpzhb::mnoz], 1_d);
    EXPECT_EQ(QString(item[skpzhb::popis]).trimmed(), "Mlýnek opravený");
}

// Where the stock unit demands a cost centre for every item, a goods item without one is refused and the
// window stays; where it does not, the same item is saved without one.
TEST_F(WorkItemRows, AnItemWithoutTheCostCentreItsStockUnitDemandsIsRefused) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    for (const bool demanded : {true, false}) {
        SCOPED_TRACE(demanded);
        books.changeUnit("SK", {{syjedn::povstre, demanded}});
        newItem();
        user.type("kod", "MLYNEK").press("TAB").click("Ulož");
        if (demanded) {
            refused(messageText("POLOZKY", 9));
            EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
            user.click("Skončit");
            EXPECT_TRUE(user.rows("polozky").empty());
        } else {
            EXPECT_FALSE(user.notices().contains(messageText("POLOZKY", 9)));
            user.click("Skončit");
            EXPECT_EQ(user.rows("polozky").size(), 1u);
        }
        user.closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");
        user.closeWindow();
    }
}

// The quantities take eight digits before the decimal point and two after: a free line (valued at nothing,
// so that no total outgrows its box) takes 99 999 999,99 in each row and refuses a ninth digit, keeping the
// cursor in the row.
TEST_F(WorkItemRows, EachQuantityTakesTheLargestItsMaskHolds) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    QString free;
    for (const Record& row : openTable(sypole::table).all())
        if (row[sypole::typpole] == "POLTYP" && row[sypole::kod] == "NE")
            free = row[sypole::popis];
    ASSERT_FALSE(free.isEmpty());
    newItem();
    user.pick("typ", free).press("TAB").type("kod", "VOLNA").press("TAB");
    for (const char* box : {"mnoz", "distmnoz", "mnozuc"}) {
        SCOPED_TRACE(box);
        user.retype(box, "99999999.99").press("TAB");
        EXPECT_NE(user.focus(), box);
        QString shown = user.text(box);
        EXPECT_EQ(shown.remove(' ').remove(QChar(0xa0)), "99999999,99");
        const qsizetype before = user.notices().size();
        user.retype(box, "123456789").press("TAB");
        const bool told = user.notices().size() > before || user.isAsked("Zadejte číslo") ||
                          user.isAsked("Číslo se do pole nevejde.");
        EXPECT_TRUE(told);
        if (user.isAsked("Zadejte číslo") || user.isAsked("Číslo se do pole nevejde."))
            user.click("OK");
        EXPECT_EQ(user.focus(), box);
        user.retype(box, "1").press("TAB");
    }
    leave();
}

} // namespace
} // namespace tavelorn
