#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/skpore.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/report/pdf.h"
#include "production_order_fixture.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ProductionOrder : public ProductionOrderFixture {
protected:
    void reach(const QString& field) { user.tabTo(field); }

    /// A new order from the register, for the partner ALFA, of the product S1 by its set definition.
    void newOrderOfS1() { newOrderOf("S1"); }

    /// The stored items of the order: "item number, code, quantity, line price", the head row marked.
    QStringList stored(const DocumentNumber& order) {
        QStringList rows;
        for (const Record& row : books->lines(order)) {
            if (row[skpzhb::zruseno])
                continue;
            rows << QString("%1 %2 %3 %4%5")
                        .arg(QString(row[skpzhb::cislopz]).right(8).toInt())
                        .arg(QString(row[skpzhb::kod]).trimmed(), row[skpzhb::mnoz].toString(0),
                             row[skpzhb::cena].toString(2), row[skpzhb::hlav] ? " hlav" : "");
        }
        return rows;
    }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }
};

// Worked by hand: S1 is made of 2 × K1, 1 × K2 and 1 × the work PRACE. K1 was bought at 30 and K2 at 20, so
// the components cost 2 × 30 = 60 and 1 × 20 = 20, and the work, which has no price, 0. The product's own
// row, received into 01, stands for their sum: 60 + 20 + 0 = 80 for one piece.
TEST_F(ProductionOrder, MadeByKeyboardWithItsRefusalsSavedAndItsItemsMoved) {
    shell.set("VYAKCE", true, {"VY"});
    user.press("ALT+L");
    user.press("v");
    alt("Nový doklad");
    EXPECT_EQ(user.title(), "Výrobní příkazy : Nový doklad  (VY01)");
    EXPECT_EQ(user.text("nazevstavu"), "Zadán, čeká na výdej komponent") << "the first state of the sequence";
    EXPECT_EQ(user.text("prubehst"), "Stav probíhá");
    EXPECT_FALSE(user.isEnabled("vystdat"));
    alt("Vlož");
    user.sees("Nejprve zadejte kód výrobku.").press("ESC");

    alt("Výrobek");
    EXPECT_EQ(user.text("dolokace"), "01");
    EXPECT_EQ(user.text("zlokace"), "01");
    EXPECT_EQ(user.text("kssest"), "1,000");
    EXPECT_EQ(user.text("pocetulozeni"), "1");
    reach("kodsest");
    EXPECT_EQ(user.notice(), "Není vyplněn partner, pro kterého se vyrábí.")
        << "a warning, and the code is typed";
    user.type("S1");
    user.press("TAB");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2", "PRACE"})) << "from the set definition";
    EXPECT_EQ(user.column("polozky", "Cena"), (QStringList{"60,00", "20,00", "0,00"}));
    user.picture(inRunFolder("vy_product.png"));
    user.picture(inRunFolder("vy_before68.png"));
    alt("Vlož");
    user.sees("Není vyplněn partner, pro kterého se vyrábí.").press("ESC");
    fill("kssest", "0");
    user.press("TAB");
    user.picture(inRunFolder("vy_zero.png"));
    user.sees("Zadejte množství výrobku větší než nula.").press("ESC");
    EXPECT_EQ(user.focus(), "kssest");
    user.press("CTRL+A").type("1").press("TAB");

    alt("Zakázka");
    fill("prkod", "ALFA");
    user.press("TAB");
    save();
    const DocumentNumber first = last();
    EXPECT_THAT(stored(first),
                testing::ElementsAre("1 K1 2 60.00", "2 K2 1 20.00", "3 PRACE 1 0.00", "4 S1 1 80.00 hlav"));
    EXPECT_EQ(books->header(first)[sypohb::stav], "ZADANY");
    expectSoundBooks("after the first order");

    // Two of its items go over to a new order, and the order keeps the third.
    alt("Detail");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2", "PRACE"}))
        << "the head row is not listed";
    user.picture(inRunFolder("vy_stored.png"));
    user.click("Akce").choose("Přesun položek na nový příkaz");
    user.press("END"); // PRACE stays where it is
    alt("Nevybrat");
    user.picture(inRunFolder("vy_choice.png"));
    alt("Pokračovat");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2"}));
    user.picture(inRunFolder("vy_moved.png"));
    alt("Uložit");
    user.sees("V rámci této akce dojde k přesunu vybraných položek").click("OK");
    user.sees("OPRAVDU JSTE SI JISTI").press("ESC");
    user.sees("Přesun položek nebyl potvrzen").press("ESC");
    EXPECT_EQ(last(), first) << "declined, nothing is written";
    alt("Uložit");
    user.sees("V rámci této akce dojde k přesunu vybraných položek").click("OK");
    user.sees("OPRAVDU JSTE SI JISTI").click("OK");
    user.sees("CHCETE POKRAČOVAT").click("OK");
    user.sees("Chcete jej vytisknout?").press("ESC");
    const DocumentNumber second = last();
    ASSERT_NE(second, first);
    // Each moved item keeps its number; the new order's own head row comes after them.
    EXPECT_THAT(stored(second), testing::ElementsAre("1 K1 2 60.00", "2 K2 1 20.00", "5 S1 1 80.00 hlav"));
    EXPECT_THAT(stored(first), testing::ElementsAre("3 PRACE 1 0.00", "4 S1 1 80.00 hlav"));
    EXPECT_EQ(books->header(second)[sypohb::odoklad], first);
    expectSoundBooks("after the move");
}

// What a user meets who saves an order that cannot be made: nothing is written until it can.
TEST_F(ProductionOrder, RefusesAnOrderThatCannotBeMade) {
    books->addItem("S2", {{skcisl::rozklad, true}, {skcisl::serno, true}});
    shell.set("NULMN", true, {"VY"});
    user.press("ALT+L");
    user.press("v");
    alt("Nový doklad");
    alt("Převzít");
    user.sees("Nejdříve vyplňte partnera dokladu").press("ESC");
    alt("Výrobek");
    alt("Rozklad výrobku");
    user.sees("Nejprve zadejte kód výrobku.").press("ESC");
    alt("Uložit");
    user.sees("Vyplňte kód sestavy.").press("ESC");

    fill("kodsest", "S2");
    user.press("TAB");
    alt("Uložit");
    user.sees("Vyplňte partnera dokladu.").press("ESC");
    alt("Zakázka");
    fill("prkod", "ALFA");
    user.press("TAB");
    alt("Uložit");
    user.sees("Výrobek se eviduje se sériovými čísly.").press("ESC");

    alt("Výrobek");
    fill("kodsest", "S1");
    user.press("TAB");
    alt("Rozklad výrobku"); // the head row is made by the first save, so there is nothing to open yet
    EXPECT_FALSE(user.windows().join("|").contains("Rozklad"));
    fill("kssest", "0");
    user.press("TAB"); // NULMN lets the field take it, the product's own row does not
    alt("Uložit");
    user.sees("Množství výrobku musí být větší než nula.").press("ESC");
    EXPECT_TRUE(last().isEmpty()) << "no order was written";
    expectSoundBooks("after the refusals");
}

// With the fixed source series OP01 of SPMODUL and SPJEDNNO, the take-over offers the orders of that series
// whose location is DEFLOKACE 02, whatever their partner: ALFA's order 11 and BETA's 13 for 02, not ALFA's 12
// for 01. Module, unit and partner are locked. Without the settings the three stay open and the partner
// starts empty.
TEST_F(ProductionOrder, TheTakeOverKeepsToTheFixedSeriesAndItsLocation) {
    books->addPartner("BETA");
    books->addLocation("02");
    const auto order = [&](const QString& partner, const QString& location, int number) {
        const DocumentNumber written = books->write(
            "OP", {{"K1", number - 10, 30}}, {.partner = partner, .fields = {{sypohb::dolokace, location}}});
        Cursor headers = openHeaders(books->unit("OP"));
        headers.seek(written);
        headers.update({{sypohb::cislodokl, number}});
        return written;
    };
    const DocumentNumber first = order("ALFA", "02", 11);
    order("ALFA", "01", 12);
    const DocumentNumber third = order("BETA", "02", 13);
    newOrderOfS1();
    const qsizetype before = user.column("polozky", "Kód").size();
    alt("Převzít");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    EXPECT_TRUE(user.isEnabled("modul"));
    EXPECT_TRUE(user.isEnabled("prkod"));
    EXPECT_EQ(user.text("prkod"), "");
    alt("Skonči");

    shell.set("SPMODUL", "OP", {"VY"});
    shell.set("SPJEDNNO", "01", {"VY"});
    shell.set("DEFLOKACE", "02", {"VY"});
    alt("Převzít");
    EXPECT_EQ(user.text("modul"), "OP");
    EXPECT_EQ(user.text("jednno"), "01");
    EXPECT_EQ(user.text("prkod"), "");
    EXPECT_FALSE(user.isEnabled("modul"));
    EXPECT_FALSE(user.isEnabled("jednno"));
    EXPECT_FALSE(user.isEnabled("prkod"));
    EXPECT_FALSE(user.isVisible("nevyfa"));
    EXPECT_THAT(user.column("cislodokl", "Doklad"), ElementsAre(first.text(), third.text()));
    user.type("cislodokl", "13");
    alt("Vyber");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    user.click("Pokračovat");
    const QStringList codes = user.column("polozky", "Kód");
    ASSERT_EQ(codes.size(), before + 1) << "BETA's 3 of K1 appended";
    EXPECT_EQ(codes.back(), "K1");
    EXPECT_EQ(user.column("polozky", "Množství").back(), "3,000");
}

// An order is changed only in a state that allows it; its running cost is shown under PRUBCENA alone.
TEST_F(ProductionOrder, EditedOnlyInAStateThatAllowsIt) {
    newOrderOfS1();
    alt("Vlož");
    EXPECT_EQ(user.title(), "Detail položky výroby");
    fill("kod", "K2");
    fill("mnoz", "2");
    user.press("TAB");
    user.picture(inRunFolder("vy_item.png"));
    alt("Ulož");
    alt("Skončit");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2", "PRACE", "K2"}));
    alt("Ostatní");
    EXPECT_TRUE(user.isVisible("prubcena"));
    EXPECT_EQ(user.text("prubcena"), "120,00") << "60 + 20 + 0 and the two K2 typed in at 20";
    user.picture(inRunFolder("vy_other.png"));
    save();
    const DocumentNumber order = last();
    const QString pdf = shell.path() + "/VYDOKL01.pdf";
    report::writePdf(printDocument(books->unit("VY"), order, asFolder(session().gpathw) + "VYDOKL01.FRX"),
                     pdf);
    const QString text = pdfText(pdf, true);
    EXPECT_TRUE(text.contains("č. " + QString::number(books->header(order)[sypohb::cislodokl].toInt())))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Příjem výrobku do lokace 01")) << text.toStdString();
    QProcess::execute("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, inRunFolder("vy_print")});
    for (const auto& [state, editable] : {std::pair{"VYROBA", false}, std::pair{"ZADANY", true}}) {
        SCOPED_TRACE(state);
        Cursor headers = openHeaders(books->unit("VY"));
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::stav, state}});
        alt("Detail");
        EXPECT_EQ(user.isVisible("uloz"), editable);
        user.press("ESC");
    }
    shell.set("PRUBCENA", false, {"VY"});
    alt("Detail");
    user.press("CTRL+S");
    alt("Ostatní");
    EXPECT_FALSE(user.isVisible("prubcena"));
    user.picture(inRunFolder("vy_edit.png"));
}

// POLWDNO of the production module chooses the item window among the installed classes: the prices only in
// the default one, the valuation code of a received part only in S2.
TEST_F(ProductionOrder, TheLayoutSettingChoosesTheItemWindow) {
    for (const QString layout : {"", "S1", "S2"}) {
        SCOPED_TRACE(layout.toStdString());
        shell.set("POLWDNO", layout, {"VY"});
        newOrderOfS1();
        alt("Vlož");
        EXPECT_EQ(user.isVisible("djcena"), layout.isEmpty());
        EXPECT_EQ(user.isVisible("akod"), layout == u"S2");
        user.press("ESC");
        user.closeWindow();
        while (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// One save of a new order with three copies makes three orders, each in the first state with all its items.
TEST_F(ProductionOrder, ThreeCopiesAreThreeOrders) {
    newOrderOfS1();
    fill("pocetulozeni", "3");
    user.press("TAB");
    save();
    Cursor headers = openHeaders(books->unit("VY"));
    QStringList orders;
    for (const Record& header : headers.startingWith(Prefix{QString("VY01")})) {
        const DocumentNumber order = header[sypohb::doklad];
        orders << order.text();
        EXPECT_EQ(header[sypohb::stav], "ZADANY");
        EXPECT_EQ(stored(order).size(), 4) << order.text().toStdString();
    }
    EXPECT_EQ(orders.size(), 3);
    EXPECT_EQ(orders.removeDuplicates(), 0);
    expectSoundBooks("after three copies");
    // Without the right to its actions, the button changes the state.
    alt("Detail");
    user.click("Změna Stavu");
    EXPECT_EQ(user.title(), "Změna stavu dokladu " + orders.last());
    user.picture(inRunFolder("vy_state.png"));
}

// Components still to be issued follow the issue location under ZMENVYDLOK; the work goes nowhere.
TEST_F(ProductionOrder, ComponentsFollowTheIssueLocationOnlyUnderItsRight) {
    books->addLocation("02");
    for (const auto& [moves, expected] :
         {std::pair{false, QStringList{"01", "01", "01"}}, std::pair{true, QStringList{"02", "02", "01"}}}) {
        SCOPED_TRACE(moves);
        shell.set("ZMENVYDLOK", moves, {"VY"});
        newOrderOfS1();
        fill("zlokace", "02");
        user.press("TAB");
        EXPECT_EQ(user.column("polozky", "Lok."), expected);
        user.picture(inRunFolder("vy_location.png"));
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        user.closeWindow();
    }
}

// Under ZMENODOKL an order being edited is linked by hand to another order of its customer, whose comment
// comes with it; the order item that it was made for belongs to the order it leaves and no longer counts it.
TEST_F(ProductionOrder, ItsLinkedOrderIsChangedByHandUnderItsRight) {
    books->addPartner("BETA");
    const DocumentNumber first = books->write("OP", {{"S1", 2, 100}});
    const DocumentNumber second =
        books->write("OP", {{"S1", 1, 100}}, {.fields = {{sypohb::popis, "Druhá zakázka"}}});
    const DocumentNumber others = books->write("OP", {{"S1", 1, 100}}, {.partner = "BETA"});
    const auto visible = [&](const DocumentNumber& order) {
        return books->header(order)[sypohb::cislodokl].toString(0);
    };
    newOrderOfS1();
    alt("Zakázka");
    fill("prkod", "ALFA");
    user.press("TAB");
    save();
    const DocumentNumber made = last();
    {
        // As the order's save made it for the first order's item.
        Cursor headers = openHeaders(books->unit("VY"));
        ASSERT_TRUE(headers.seek(made));
        headers.update({{sypohb::odoklad, first}, {sypohb::doklno, first.text() + "00000001"}});
    }
    const auto edit = [&] {
        alt("Detail");
        user.press("CTRL+S");
        alt("Zakázka");
    };

    edit();
    EXPECT_FALSE(user.isVisible("omodul")) << "without the right the link stays as it was made";
    user.closeWindow();
    while (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");

    shell.set("ZMENODOKL", true, {"VY"});
    edit();
    EXPECT_EQ(user.text("omodul"), "OP");
    EXPECT_EQ(user.text("ojednno"), "01");
    EXPECT_EQ(user.text("ocislodokl"), visible(first));
    EXPECT_FALSE(user.isVisible("pocetulozeni"));
    fill("ocislodokl", visible(others));
    user.press("TAB");
    EXPECT_EQ(user.focus(), "ocislodokl") << "another customer's order is refused";
    EXPECT_EQ(user.rows("ocislodokl").size(), 2u) << "the list offers the orders of ALFA";
    user.press("ESC");
    fill("ocislodokl", visible(second));
    user.press("TAB");
    EXPECT_EQ(user.text("odoklad"), second.text());
    EXPECT_EQ(user.text("popis"), "Druhá zakázka");
    user.picture(inRunFolder("vy_link.png"));
    alt("Uložit");
    Record stored = books->header(made);
    EXPECT_EQ(DocumentNumber(stored[sypohb::odoklad]), second);
    EXPECT_EQ(stored[sypohb::doklno], "") << "the first order's item no longer counts it as made";

    shell.set("BLOKPOPIS", true, {"VY"});
    edit();
    fill("popis", "Vlastní komentář");
    alt("Zakázka");
    fill("ocislodokl", visible(first));
    user.press("TAB");
    EXPECT_EQ(user.text("popis"), "Vlastní komentář") << "BLOKPOPIS keeps the order's own comment";
    user.press("SHIFT+TAB", "DEL", "TAB");
    EXPECT_EQ(user.text("odoklad"), "");
    alt("Uložit");
    EXPECT_TRUE(DocumentNumber(books->header(made)[sypohb::odoklad]).isEmpty());
    expectSoundBooks("after the links");
}

// A new order is to be made within the unit's lead time; one whose state the unit does not know shows its
// code and is not edited.
TEST_F(ProductionOrder, ANewOrderTakesTheLeadTimeAndAnUnknownStateIsShownAsItsCode) {
    books->changeUnit("VY", {{syjedn::dobavyr, 5}});
    newOrderOfS1();
    const auto shown = [this](const QString& field) {
        const QStringList parts = user.text(field).split('.');
        return Date(parts.value(2).toInt(), parts.value(1).toInt(), parts.value(0).toInt());
    };
    EXPECT_EQ(shown("spldat"), shown("vystdat") + 5);
    alt("Zakázka");
    fill("prkod", "ALFA");
    user.press("TAB");
    save();
    const DocumentNumber order = last();
    Cursor headers = openHeaders(books->unit("VY"));
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::stav, "NEZNAMY"}});
    alt("Detail");
    EXPECT_EQ(user.text("nazevstavu"), "NEZNAMY");
    EXPECT_FALSE(user.isVisible("uloz") && user.isEnabled("uloz")) << "no state that allows editing";
}

// Worked by hand: the order issues 2 × K1 at 60 in all. A defective K1 coming back (a receipt of −1) under
// VRATVADNE returns one of them: it takes −1 × 60 / 2 = −30, names the component and leaves the active
// items, and the component counts one returned.
TEST_F(ProductionOrder, ADefectivePartComingBackReturnsItsComponentAtItsCost) {
    shell.set("POLWDNO", QString("S2"), {"VY"});
    shell.set("VRATVADNE", true, {"VY"});
    shell.set("DOBROPIS", true, {"VY"}); // a receipt is typed as a negative quantity
    newOrderOfS1();
    alt("Zakázka");
    fill("prkod", "ALFA");
    user.press("TAB");
    save();
    const DocumentNumber order = last();
    alt("Detail");
    user.press("CTRL+S");
    alt("Vlož");
    fill("kod", "K1");
    user.press("TAB");
    fill("mnoz", "-1");
    user.press("TAB");
    alt("Ulož");
    user.sees("Každá přijatá položka musí mít vyplněn kód vzorové položky.").press("ESC");
    fill("akod", "K1");
    user.press("TAB");
    alt("Ulož");
    alt("Skončit");
    alt("Uložit");
    std::optional<Record> component, returned;
    for (const Record& row : books->lines(order)) {
        if (row[skpzhb::kod] != u"K1")
            continue;
        (row[skpzhb::skstr] ? returned : component) = row;
    }
    ASSERT_TRUE(component && returned);
    EXPECT_EQ((*component)[skpzhb::mnozopr], 1_d);
    EXPECT_EQ((*returned)[skpzhb::aradek], (*component)[skpzhb::cislopz]);
    EXPECT_EQ((*returned)[skpzhb::cena], -30_d);
    EXPECT_EQ((*returned)[skpzhb::mnoz] - (*returned)[skpzhb::mnozopr], 0_d) << "not an active item";
}

// A received part is valued as scrap, as itself or as a code related to it, and takes that code's price: K2
// was bought at 20.
TEST_F(ProductionOrder, AReceivedPartIsValuedAsACodeItIsRelatedTo) {
    books->unit("VY").open(skpore::table).insert({{skpore::kod, "K1"}, {skpore::relkod, "K2"}});
    shell.set("POLWDNO", QString("S2"), {"VY"});
    shell.set("DOBROPIS", true, {"VY"});
    newOrderOfS1();
    alt("Zakázka");
    fill("prkod", "ALFA");
    user.press("TAB");
    alt("Vlož");
    fill("kod", "K1");
    user.press("TAB");
    fill("mnoz", "-1");
    user.press("TAB");
    QStringList offered;
    for (const QStringList& row : user.rows("akod"))
        offered << row.value(0).trimmed();
    EXPECT_EQ(offered, (QStringList{"SROT", "K1", "K2"}));
    user.pick("akod", "K2").press("TAB");
    alt("Ulož");
    alt("Skončit");
    save();
    const DocumentNumber order = last();
    std::optional<Record> part;
    for (const Record& row : books->lines(order))
        if (row[skpzhb::kod] == u"K1" && row[skpzhb::skstr] && !row[skpzhb::hlav])
            part = row;
    ASSERT_TRUE(part);
    EXPECT_EQ((*part)[skpzhb::akod], "K2");
    EXPECT_EQ((*part)[skpzhb::djcena], 20_d);
}

// A unit whose serial numbers come from VCZPOLOZKY: with no item of the product's own code, the save lets the
// user pick the item whose serial number the product takes. SN is made of 2 × K1 and 1 × KS, and KS is kept
// by serial number. Only the two issued components are offered, in item order. A new order ended without a
// choice, or with K1 chosen, has no number to give its product, which the card refuses (28); so does a
// product made of work alone, whose empty list "Vyber" closes at once. An order whose KS issues V-2, saved
// again with KS chosen, gives its product V-2.
TEST_F(ProductionOrder, TheProductTakesTheSerialNumberOfTheItemTheUserPicks) {
    books->addItem("KS", {{skcisl::serno, true}});
    books->write("FP", {{"KS", 2, 50, "01", {"V-1", "V-2"}}});
    books->addItem("SN", {{skcisl::rozklad, true}, {skcisl::serno, true}});
    books->addItem("SW", {{skcisl::rozklad, true}, {skcisl::serno, true}});
    Cursor breakdown = books->unit("SK").open(skvkus::table);
    for (const auto& [product, type, code, quantity] :
         {std::tuple{"SN", "SK", "K1", 2}, std::tuple{"SN", "SK", "KS", 1},
          std::tuple{"SW", "VK", "PRACE", 1}})
        breakdown.insert(
            {{skvkus::kod, product}, {skvkus::typ, type}, {skvkus::kompkod, code}, {skvkus::mnoz, quantity}});
    const DocumentNumber order = books->write("VY", {{"K1", 2, 30}, {"KS", 1, 50, "01", {"V-2"}}},
                                              {.fields = {{sypohb::kodsest, "SN"}, {sypohb::kssest, 1}}});
    ASSERT_TRUE(books->header(order)[sypohb::vcislo].isEmpty());
    books->changeUnit("VY", {{syjedn::vyrnofce, "VCZPOLOZKY"}});
    const auto refused = [&](const char* step) {
        user.sees("Výrobek se eviduje se sériovými čísly.").press("ESC");
        EXPECT_EQ(last(), order) << step << ": no new order is written";
    };

    newOrderOf("SN");
    alt("Uložit");
    EXPECT_EQ(user.title(), "Výběr položky");
    EXPECT_THAT(user.headers("seznam"), ElementsAre("Typ", "Lokace", "Kód", "Popis", "Množství"));
    EXPECT_THAT(user.column("seznam", "Kód"), ElementsAre("K1", "KS"));
    EXPECT_THAT(user.column("seznam", "Množství"), ElementsAre("2,000", "1,000"));
    EXPECT_THAT(user.column("seznam", "Typ"), ElementsAre("SK", "SK"));
    user.picture(inRunFolder("vy_item_choice.png"));
    alt("Skončit");
    refused("ended without a choice");
    alt("Uložit");
    alt("Vyber");
    refused("K1 has no serial number");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    alt("Nový doklad");
    fill("prkod", "ALFA");
    user.press("TAB");
    alt("Výrobek");
    fill("kodsest", "SW");
    user.press("TAB");
    alt("Uložit");
    EXPECT_EQ(user.title(), "Výběr položky");
    EXPECT_THAT(user.column("seznam", "Kód"), IsEmpty());
    alt("Vyber");
    refused("nothing to choose");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    // The order whose KS carries V-2, saved again: the product takes V-2.
    alt("Detail");
    user.press("CTRL+S");
    alt("Uložit");
    EXPECT_THAT(user.column("seznam", "Kód"), ElementsAre("K1", "KS"));
    user.pick("seznam", "KS").press("ENTER");
    EXPECT_EQ(books->header(order)[sypohb::vcislo].trimmed(), "V-2");
}

} // namespace
} // namespace tavelorn
