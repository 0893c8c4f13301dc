// The reservation levels of a production order, opened by the register's "Rezervace": each change allowed
// only as the order's state allows it. The order makes 2 × P (the product, received) from 10 × M (the
// component, issued); 20 M lie in stock.

#include "codelists/module.h"
#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/row_colours.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

// The state's refusals name what they refuse: STAVY 21 the components, STAVY 20 the product.
QString refusedComponents() {
    return messageText("STAVY", 21);
}
QString refusedProduct() {
    return messageText("STAVY", 20);
}

class ProductionReservationLevels : public testing::Test {
protected:
    ProductionReservationLevels() {
        books.on(Date(2026, 3, 2));
        books.addItem("M");
        books.addItem("P");
        books.write("FP", {{"M", 20, 10}});
        order = books.write(
            "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
        enterFirstState(order);
        state = books.header(order)[sypohb::stav];
    }

    /// The order's state lies during the issue of components (PRUBVYD), after it (POVYD) and after the
    /// receipt of the product (POPRIJ), as given.
    void flags(bool prubvyd, bool povyd, bool poprij) {
        Cursor states = openStates(books.unit("VY"));
        ASSERT_TRUE(states.seek(state));
        states.update({{st::prubvyd, prubvyd}, {st::povyd, povyd}, {st::poprij, poprij}});
    }

    /// The register of production orders with the order selected, and its "Rezervace".
    User& open() {
        user.start([] { GENMODUL("VY"); }).click("Rezervace");
        EXPECT_EQ(user.title(), title());
        return user;
    }
    QString title() const { return "Změna úrovně rezervace dokladu " + order.text(); }

    Record line(const QString& code) const {
        for (const Record& row : books.lines(order))
            if (QString(row[skpzhb::kod]).trimmed() == code)
                return row;
        ADD_FAILURE() << "no line " << code.toStdString();
        return {};
    }
    /// "MNOBJE MNREZE MNBLOK MNPOVO" of a line.
    QString levels(const QString& code) const {
        const Record row = line(code);
        return QStringList{Decimal(row[skpzhb::mnobje]).toString(), Decimal(row[skpzhb::mnreze]).toString(),
                           Decimal(row[skpzhb::mnblok]).toString(), Decimal(row[skpzhb::mnpovo]).toString()}
            .join(' ');
    }

    /// The ink of the row's first cell as it is drawn.
    static QString ink(int row) {
        const std::vector<QString> inks = rowInks("polozky", row);
        return inks.empty() ? QString() : inks.front();
    }
    /// Within the smoothing of the letters' edges of the colour.
    static bool near(const QString& colour, const QString& wanted) {
        if (colour.size() != 7)
            return false;
        for (int channel = 1; channel < 7; channel += 2)
            if (std::abs(colour.mid(channel, 2).toInt(nullptr, 16) -
                         wanted.mid(channel, 2).toInt(nullptr, 16)) > 0x10)
                return false;
        return true;
    }
    /// Black as the theme draws text: near black.
    static bool dark(const QString& colour) {
        return near(colour, "#101010") || near(colour, "#202020") || near(colour, "#303030");
    }

    /// Leaves the window unsaved, confirming that the changes go when it asks.
    void leave() {
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerStock, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    QString state;
    User user;
};

// Worked by hand: the state has PRUBVYD but neither POVYD nor POPRIJ. On the product row "Opravit" and
// "Povolit" are refused by the message that names the product (STAVY 20) and no window opens; on the
// component row "Opravit" opens the one-item level window and "Povolit" permits, its caption turning to
// "Odpovolit", and back to "Povolit" on the product row, which has nothing permitted; clicked once more on M
// it withdraws the permission (Povoleno 0, caption "Povolit").
TEST_F(ProductionReservationLevels, ComponentsChangeWhereTheStateAllowsOnlyThemAndTheProductIsRefused) {
    flags(true, false, false);
    open();
    EXPECT_FALSE(books.header(order)[sypohb::ajmeno].isEmpty()) << "the window holds the order";
    user.pick("polozky", "P");
    EXPECT_EQ(user.text("povol"), "Povolit");
    user.click("Opravit").sees(refusedProduct()).click("OK");
    ASSERT_EQ(user.title(), title()) << "no level window";
    user.click("povol").sees(refusedProduct()).click("OK");
    EXPECT_EQ(user.text("povol"), "Povolit");

    user.pick("polozky", "M").click("Opravit");
    EXPECT_EQ(user.title(), "Změna úrovní rezervace");
    leave();
    ASSERT_EQ(user.title(), title());
    user.click("povol");
    EXPECT_EQ(user.text("povol"), "Odpovolit");
    user.pick("polozky", "P");
    EXPECT_EQ(user.text("povol"), "Povolit");
    user.pick("polozky", "M");
    EXPECT_EQ(user.text("povol"), "Odpovolit");
    user.click("povol");
    EXPECT_EQ(user.text("povol"), "Povolit") << "a second click withdraws the permission";
    EXPECT_EQ(user.column("polozky", "Povoleno").value(1), "0,000");
    leave();
}

// Worked by hand: in a state with PRUBVYD the 10 M are permitted (20 lie free) and the window saved: the
// component's row holds MNPOVO 10 and its stock 10 permitted for issue, the product row keeps its levels,
// POCOPRA grows by 1 and the order's lock is given up. That is so in a unit that makes no issue notes of its
// own; the installed production unit makes them ("Automatické generování dodacích listů na výdeji"), so
// there a second order's 10 M, permitted from the 10 still free and saved, are issued by the save at once:
// delivered 10, nothing left permitted on the row, 10 left in stock and only the first order's 10 permitted.
TEST_F(ProductionReservationLevels, APermissionSavedIsStoredWithItsStock) {
    flags(true, false, false);
    const auto permitAndSave = [&] {
        const QString product = levels("P");
        const int edits = books.header(order)[sypohb::pocopra];
        user.start([] { GENMODUL("VY"); });
        user.pick("doklady", order.text().mid(4)).click("Rezervace");
        ASSERT_EQ(user.title(), title());
        user.pick("polozky", "M").click("povol");
        EXPECT_EQ(user.column("polozky", "Povoleno").value(1), "10,000");
        user.click("Uložit");
        EXPECT_THAT(user.windows(), testing::Not(testing::Contains(title())));
        EXPECT_EQ(levels("P"), product);
        EXPECT_EQ(books.header(order)[sypohb::pocopra], edits + 1);
        EXPECT_TRUE(books.header(order)[sypohb::ajmeno].isEmpty()) << "closing gives the order up";
    };
    const bool notesAtOnce = books.unit("VY").row()[syjedn::dlvyd];
    ASSERT_TRUE(notesAtOnce) << "the installed unit issues at once";
    books.changeUnit("VY", {{syjedn::dlvyd, false}});
    permitAndSave();
    EXPECT_EQ(line("M")[skpzhb::mnpovo], 10_d);
    EXPECT_EQ(line("M")[skpzhb::dodano], 0_d);
    EXPECT_EQ(books.state("M")[skstlo::povvyd], 10_d);
    EXPECT_EQ(books.stock("M"), 20_d);

    books.changeUnit("VY", {{syjedn::dlvyd, true}});
    order = books.write(
        "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
    enterFirstState(order);
    ASSERT_EQ(QString(books.header(order)[sypohb::stav]), state);
    permitAndSave();
    EXPECT_EQ(line("M")[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(line("M")[skpzhb::dodano], 10_d);
    EXPECT_EQ(books.state("M")[skstlo::povvyd], 10_d);
    EXPECT_EQ(books.stock("M"), 10_d);
}

// Worked by hand: the order's STAV names a state that the unit's table lacks: every change is refused, the
// component's with STAVY 20, the product's with STAVY 21, "Zvýšit vše" and "Snížit vše" with STAVY 20.
TEST_F(ProductionReservationLevels, AStateThatTheTableLacksRefusesEveryChange) {
    flags(true, true, true);
    books.changeHeader(order, {{sypohb::stav, QString("NEZNAMY")}});
    const QString product = levels("P"), component = levels("M");
    open();
    user.pick("polozky", "M").click("Opravit").sees(refusedComponents()).click("OK");
    user.click("povol").sees(refusedComponents()).click("OK");
    user.pick("polozky", "P").click("Opravit").sees(refusedProduct()).click("OK");
    user.click("povol").sees(refusedProduct()).click("OK");
    user.click("Zvýšit vše").sees(refusedComponents()).click("OK");
    user.click("Snížit vše").sees(refusedComponents()).click("OK");
    EXPECT_EQ(user.title(), title());
    user.click("Uložit");
    EXPECT_EQ(levels("P"), product);
    EXPECT_EQ(levels("M"), component);
}

// Worked by hand: a state with PRUBVYD alone refuses nothing of the components: "Zvýšit vše" opens the
// all-items window; raised to blocked, M is blocked 10 (20 in stock) and the product row keeps its levels.
// Without PRUBVYD (POVYD and POPRIJ set) "Zvýšit vše" is refused with STAVY 20.
TEST_F(ProductionReservationLevels, RaisingAllChangesOnlyTheComponents) {
    flags(true, false, false);
    const QString product = levels("P");
    open().click("Zvýšit vše");
    ASSERT_EQ(user.title(), "Zvýšení rezervace u všech položek");
    user.click("Blokováno");
    ASSERT_EQ(user.title(), title());
    user.click("Uložit");
    EXPECT_EQ(line("M")[skpzhb::mnblok], 10_d);
    EXPECT_EQ(levels("P"), product);

    flags(false, true, true);
    open().click("Zvýšit vše").sees(refusedComponents()).click("OK");
    user.click("Snížit vše").sees(refusedComponents()).click("OK");
    EXPECT_EQ(user.title(), title());
    leave();
}

// Worked by hand: a state with POVYD and POPRIJ (and PRUBVYD): the product's permission is refused with
// POLOZKY 70 while the 10 M are not delivered; its caption stays "Povolit" and nothing is written.
TEST_F(ProductionReservationLevels, TheProductIsNotPermittedWhileAComponentIsOutstanding) {
    flags(true, true, true);
    open().pick("polozky", "P").click("povol").sees(messageText("POLOZKY", 70)).click("OK");
    EXPECT_EQ(user.text("povol"), "Povolit");
    user.click("Uložit");
    EXPECT_EQ(line("P")[skpzhb::mnpovo], 0_d);
}

// Worked by hand: M permitted in the window, then the window closed unsaved: M keeps 0 permitted, POCOPRA
// stays, and the order's lock is given up, so the window opens again for it.
TEST_F(ProductionReservationLevels, LeavingUnsavedChangesNothingAndGivesTheOrderUp) {
    flags(true, false, false);
    const int edits = books.header(order)[sypohb::pocopra];
    const QString component = levels("M");
    open().pick("polozky", "M").click("povol");
    leave();
    EXPECT_EQ(levels("M"), component);
    EXPECT_EQ(books.header(order)[sypohb::pocopra], edits);
    EXPECT_TRUE(books.header(order)[sypohb::ajmeno].isEmpty());
    open();
    leave();
}

// Worked by hand: the window shows the order's partner, product, quantity 2 and serial number, none of them
// editable.
TEST_F(ProductionReservationLevels, ItShowsTheOrderReadOnly) {
    flags(true, false, false);
    books.changeHeader(order, {{sypohb::kodsest, QString("P")},
                               {sypohb::popsest, QString("Výrobek P")},
                               {sypohb::kssest, 2},
                               {sypohb::vcislo, QString("SN-7")}});
    const Record header = books.header(order);
    open();
    for (const auto& [control, shown] :
         std::vector<std::pair<QString, QString>>{{"nazev", QString(header[sypohb::nazev]).trimmed()},
                                                  {"ulice", QString(header[sypohb::ulice]).trimmed()},
                                                  {"mesto", QString(header[sypohb::mesto]).trimmed()},
                                                  {"kodsest", "P"},
                                                  {"popsest", "Výrobek P"},
                                                  {"vcislo", "SN-7"}}) {
        SCOPED_TRACE(control.toStdString());
        EXPECT_EQ(user.text(control), shown);
        EXPECT_TRUE(user.isReadOnly(control) || !user.isEnabled(control));
    }
    EXPECT_TRUE(user.text("kssest").startsWith("2")) << user.text("kssest").toStdString();
    EXPECT_TRUE(user.isReadOnly("kssest") || !user.isEnabled("kssest"));
    leave();
}

// Worked by hand: the buttons carry their access keys O, P, Z and v; none of them is another caption's here.
TEST_F(ProductionReservationLevels, ItsButtonsTakeTheirAccessKeys) {
    flags(true, false, false);
    open();
    // A letter that the menu bar has beside this window goes to another of the caption's own.
    const AccessKeyList keys = user.accessKeys(), bar = user.menuBarKeys();
    for (const auto& [letter, caption] :
         AccessKeyList{{'o', "Opravit"}, {'p', "Povolit"}, {'z', "Zvýšit vše"}, {'v', "Snížit vše"}}) {
        SCOPED_TRACE(caption.toStdString());
        const bool barHasIt =
            std::any_of(bar.begin(), bar.end(), [&](const auto& key) { return key.first == letter; });
        if (barHasIt)
            EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                                    [&](const auto& key) { return key.second == caption; }));
        else
            EXPECT_THAT(keys, testing::Contains(std::pair{letter, caption}));
    }
    leave();
}

// Worked by hand: another live login holds the order's edit lock: "Rezervace" is refused by the lock (SYSTEM
// 6), no window opens and the lock stays theirs.
TEST_F(ProductionReservationLevels, AnOrderThatAnotherLoginEditsOpensNoWindow) {
    Lock working = holdSessionSign("_JINY");
    books.changeHeader(order, {{sypohb::ajmeno, QString("_JINY")}});
    user.start([] { GENMODUL("VY"); }).click("Rezervace").sees(messageText("SYSTEM", 6)).click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains(title())));
    EXPECT_EQ(books.header(order)[sypohb::ajmeno].trimmed(), "_JINY");
}

// Worked by hand: the order shown in the register is removed by another user before "Rezervace": no window
// opens (the register or the window tells that the order is gone). Asked directly for a number that the
// headers lack, the window says SYMODS 1 and does not come into being.
TEST_F(ProductionReservationLevels, AnOrderRemovedMeanwhileOpensNoWindow) {
    user.start([] { GENMODUL("VY"); });
    Cursor headers = openHeaders(books.unit("VY"));
    ASSERT_TRUE(headers.seek(order));
    headers.remove();
    user.click("Rezervace");
    EXPECT_TRUE(user.isAsked("mezitím někdo odstranil") || user.isAsked(messageText("SYMODS", 1)));
    user.click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains(title())));

    for (const auto& [number, message] : {std::pair{QString("VY0199999999"), 1}, {QString(), 5}}) {
        SCOPED_TRACE(number.toStdString());
        user.start([number] {
                showNamedWindow("reze" + number, "vyreze", {"VY", "01", 0, number, ""});
            })
            .sees(messageText("SYMODS", message))
            .click("OK");
        for (const QString& window : user.windows())
            EXPECT_FALSE(window.startsWith("Změna úrovně rezervace")) << window.toStdString();
    }
}

// Worked by hand: the product received draws blue and the component issued black (the theme's dark ink).
TEST_F(ProductionReservationLevels, TheProductReceivedIsBlueAndAComponentIssuedBlack) {
    flags(true, false, false);
    open();
    ASSERT_EQ(user.column("polozky", "Kód"), (QStringList{"P", "M"}));
    EXPECT_TRUE(near(ink(0), "#0000ff")) << ink(0).toStdString();
    EXPECT_TRUE(dark(ink(1))) << ink(1).toStdString();
    leave();
}

// Worked by hand: a second order whose product row is issued (as a dismantling would) and whose by-product
// is received: the product row draws rgb (255, 0, 128), the by-product red. Each is read while the other row
// is the current one, since on the pale current row so light an ink gives way to the plain one.
TEST_F(ProductionReservationLevels, AProductRowIssuedIsPinkAndAByProductReceivedRed) {
    books.addItem("V");
    order = books.write("VY", {{.kod = "P", .mnoz = 2, .fields = {{skpzhb::hlav, true}}},
                               {.kod = "V", .mnoz = 1, .receipt = true}});
    enterFirstState(order);
    state = books.header(order)[sypohb::stav];
    flags(true, false, false);
    user.start([] { GENMODUL("VY"); });
    user.pick("doklady", order.text().mid(4)).click("Rezervace");
    ASSERT_EQ(user.title(), title());
    ASSERT_EQ(user.column("polozky", "Kód"), (QStringList{"P", "V"}));
    user.pick("polozky", "V");
    EXPECT_TRUE(near(ink(0), "#ff0080")) << ink(0).toStdString();
    user.pick("polozky", "P");
    EXPECT_TRUE(near(ink(1), "#ff0000")) << ink(1).toStdString();
    leave();
}

// Worked by hand: an order whose items are all cancelled shows an empty list: "Opravit" and "Povolit" find no
// current item and say SYMODS 7.
TEST_F(ProductionReservationLevels, WithoutAnItemThereIsNothingToChange) {
    flags(true, true, true);
    ASSERT_TRUE(books.cancel(order));
    open();
    EXPECT_TRUE(user.rows("polozky").empty());
    user.click("Opravit").sees(messageText("SYMODS", 7)).click("OK");
    user.click("povol").sees(messageText("SYMODS", 7)).click("OK");
    leave();
}

// Worked by hand: in a state with PRUBVYD "Opravit" on M opens the one-item window; the blocked level set to
// 10 there and both windows saved: M is stored blocked 10.
TEST_F(ProductionReservationLevels, ALevelChangedInTheItemsWindowIsStored) {
    flags(true, false, false);
    open().pick("polozky", "M").click("Opravit");
    ASSERT_EQ(user.title(), "Změna úrovní rezervace");
    user.type("mnblok", "10").press("ENTER");
    user.click("Uložit");
    ASSERT_EQ(user.title(), title());
    user.click("Uložit");
    EXPECT_EQ(line("M")[skpzhb::mnblok], 10_d);
}

// Worked by hand: while the one-item level window of M is open, bringing the reservation window forward
// brings that level window forward instead; the reservation window closed, the register is in front with the
// focus on its list of documents.
TEST_F(ProductionReservationLevels, AnOpenLevelWindowStaysInFrontAndClosingReturnsToTheRegister) {
    flags(true, false, false);
    open().pick("polozky", "M").click("Opravit");
    ASSERT_EQ(user.title(), "Změna úrovní rezervace");
    user.switchTo(title());
    EXPECT_EQ(user.title(), "Změna úrovní rezervace");
    leave();
    ASSERT_EQ(user.title(), title());
    leave();
    EXPECT_EQ(user.title(), "VY - Výrobní příkazy : 01 Výrobní příkazy");
    EXPECT_EQ(user.focus(), "doklady");
}

// Worked by hand: the register shows the order in a state with PRUBVYD; meanwhile another user's save moves
// the order into a state that the table lacks. "Rezervace" then judges by the state the order is in now: on M
// "Opravit" and "Povolit" are refused (STAVY 21).
TEST_F(ProductionReservationLevels, AStateChangedMeanwhileDecidesWhatMayChange) {
    flags(true, false, false);
    user.start([] { GENMODUL("VY"); });
    books.changeHeader(order, {{sypohb::stav, QString("NEZNAMY")}});
    user.click("Rezervace");
    ASSERT_EQ(user.title(), title());
    user.pick("polozky", "M").click("Opravit").sees(refusedComponents()).click("OK");
    user.click("povol").sees(refusedComponents()).click("OK");
    EXPECT_EQ(user.text("povol"), "Povolit");
    leave();
}

// In a unit that makes no issue notes of its own, M marked VYRNO in the item list needs serial numbers for
// what is permitted of it.
class ProductionReservationSerials : public ProductionReservationLevels {
protected:
    ProductionReservationSerials() {
        flags(true, false, false);
        books.changeUnit("VY", {{syjedn::dlvyd, false}});
        Cursor cards = books.unit("SK").open(skcisl::table, "kod");
        EXPECT_TRUE(cards.seek("M"));
        cards.update({{skcisl::vyrno, true}});
        edits = books.header(order)[sypohb::pocopra];
    }
    int edits = 0;
};

// Worked by hand: its 10 permitted with no number recorded, the check answers 18; this window shows it as
// ULOZENI 18 (it opens no serial-number window), writes nothing and stays open with the permission.
TEST_F(ProductionReservationSerials, APermissionWithoutItsSerialNumbersIsNotSaved) {
    open().pick("polozky", "M").click("povol");
    ASSERT_EQ(user.title(), title());
    user.click("Uložit").sees(messageText("ULOZENI", 18)).click("OK");
    EXPECT_EQ(user.title(), title());
    EXPECT_EQ(user.column("polozky", "Povoleno").value(1), "10,000");
    EXPECT_EQ(line("M")[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(books.header(order)[sypohb::pocopra], edits);
    leave();
}

// Worked by hand: ten numbers of one piece each, reserved for the row, are as many as are permitted, and the
// save goes through.
TEST_F(ProductionReservationSerials, NumbersAsManyAsArePermittedAreSaved) {
    Cursor serials = books.unit("VY").open(skschb::table);
    for (int k = 1; k <= 10; ++k)
        serials.insert({{skschb::cislopz, line("M")[skpzhb::cislopz]},
                        {skschb::lokace, QString("01")},
                        {skschb::kod, QString("M")},
                        {skschb::scislo, QString("SN%1").arg(k, 2, 10, QChar('0'))},
                        {skschb::mnoz, 1},
                        {skschb::urrez, QString("P")}});
    open().pick("polozky", "M").click("povol");
    user.click("Uložit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains(title())));
    EXPECT_EQ(line("M")[skpzhb::mnpovo], 10_d);
    EXPECT_EQ(books.header(order)[sypohb::pocopra], edits + 1);
}

} // namespace
} // namespace tavelorn
