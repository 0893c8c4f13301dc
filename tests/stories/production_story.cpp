// A production order's whole life in a new firm, worked by keyboard through the states a new firm gets: a
// received order of a set raises its production order, the user gives it its product, its states release the
// components, which leave the FIFO layers, and then the product, which comes in at what was consumed; the
// product is delivered against the order. After each step every consistency test is silent, and at the end
// re-posting the stock changes nothing.

#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "ledger/stock/stock_reposting.h"
#include "support/bookkeeper.h"
#include "support/stock_reposting.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The administrator of a new firm whose received orders raise production orders of VY01; the set S1 is made
/// of two K1, one K2 and one hour of the work PRACE.
class ProductionStory : public testing::Test {
protected:
    ProductionStory() {
        shell.logIn();
        books.emplace(session().firm());
        for (const char* code : {"K1", "K2"})
            books->addItem(code);
        books->addWork("PRACE");
        books->addItem("S1", {{skcisl::rozklad, true}});
        books->addSalePrice("S1", 250);
        Cursor breakdown = books->unit("SK").open(skvkus::table);
        for (const auto& [type, code, quantity] :
             {std::tuple{"SK", "K1", 2}, std::tuple{"SK", "K2", 1}, std::tuple{"VK", "PRACE", 1}})
            breakdown.insert({{skvkus::kod, "S1"},
                              {skvkus::typ, type},
                              {skvkus::kompkod, code},
                              {skvkus::mnoz, quantity}});
        shell.set("POULOZENI", QString("VYROBAZOBJ"), {"OP"});
        shell.set("VYMODUL", QString("VY"), {"OP"});
        shell.set("VYJEDNNO", QString("01"), {"OP"});
    }

    void menu(const QString& pad, const QString& entry) {
        user.press("ALT+" + pad);
        user.press(entry);
    }

    void reach(const QString& field) { user.tabTo(field); }

    void fill(const QString& field, const QString& text) { user.retype(field, text); }

    void alt(const QString& caption) { user.pressAccessKey(caption); }

    void tabTo(const QString& name) {
        reach(name);
        user.press("ENTER");
    }

    void save() {
        alt("Uložit");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    }

    /// From the production order in front, its next state.
    void changeTo(const QString& state) {
        alt("Stavy");
        user.choose("Změna stavu").pick("nstav", state);
        alt("Změna stavu");
    }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }

    DocumentNumber last(const QString& series) {
        Cursor headers = openHeaders(books->unit(series.left(2)));
        headers.seekLast(Prefix{series});
        return headers[sypohb::doklad];
    }

    /// "code MNOZ/MNOBJE/MNPOVO/DODANO" of each live item, the product marked.
    QStringList levels(const DocumentNumber& order) {
        QStringList rows;
        for (const Record& row : books->lines(order))
            if (!row[skpzhb::zruseno])
                rows << QString("%1 %2/%3/%4/%5%6")
                            .arg(QString(row[skpzhb::kod]).trimmed(), row[skpzhb::mnoz].toString(0),
                                 row[skpzhb::mnobje].toString(0), row[skpzhb::mnpovo].toString(0),
                                 row[skpzhb::dodano].toString(0), row[skpzhb::hlav] ? " hlav" : "");
        return rows;
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand (Kč, no VAT on stock moves):
//   bought K1 3 × 30 = 90 and 5 × 36 = 180, K2 4 × 20 = 80: 132 = 350.
//   The order asks for 2 × S1 at 250; its production order takes the components of two sets: 4 × K1, 2 × K2
//   and 2 hours of PRACE, estimated at the oldest layer, 4 × 30 = 120 and 2 × 20 = 40, the work at 0.
//   VYDEJ issues them from FIFO: K1 3 × 30 + 1 × 36 = 126, K2 2 × 20 = 40, 166 in all; K1 keeps 4 × 36 = 144,
//   K2 2 × 20 = 40, and 132 = 350 − 166 = 184. The cost, 166, goes from 132 through 395 to 504.
//   HOTOVO receives the two S1 at what was consumed, 166 + 0 = 166 (83 a piece): 132 = 184 + 166 = 350, and
//   the product's 166 comes from 583 through 395. 121, 581 and 395 end at 0.
//   Delivered against the order, the two S1 leave 132 at 166 for 139 until they are invoiced; 132 = 184.
TEST_F(ProductionStory, FromTheReceivedOrderThroughItsStatesToTheDelivery) {
    books->write("FP", {{"K1", 3, 30}, {"K1", 5, 36}, {"K2", 4, 20}});
    EXPECT_EQ(books->balance("132"), 350_d);
    expectSoundBooks("after the purchase");

    // The received order of two S1 at 250, whose save brings up its production order for the user
    menu("P", "O");
    alt("Nový doklad");
    fill("prkod", "ALFA");
    alt("Vlož");
    fill("kod", "S1");
    fill("neuctmn", "2");
    fill("djcena", "250");
    user.press("TAB");
    alt("Ulož");
    alt("Skončit");
    alt("Uložit");
    user.sees("Vyplňte kód sestavy").press("ENTER");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    const DocumentNumber order = last("OP01");
    ASSERT_EQ(user.title(), "Výrobní příkazy : Nový doklad  (VY01)");
    EXPECT_EQ(user.text("odoklad"), order.text());
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2", "PRACE"}));
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"4,000", "2,000", "2,000"}));
    EXPECT_EQ(user.column("polozky", "Cena"), (QStringList{"120,00", "40,00", "0,00"}));
    expectSoundBooks("after the order");

    // The product, both pieces in one save
    alt("Výrobek");
    fill("kodsest", "S1");
    user.press("TAB");
    EXPECT_EQ(user.text("pocetulozeni"), "2") << "a piece a save, for the two ordered";
    fill("kssest", "2");
    user.press("TAB");
    user.sees("zbývá vyrobit méně").press("ENTER");
    EXPECT_EQ(user.text("pocetulozeni"), "1");
    save();
    const DocumentNumber production = last("VY01");
    EXPECT_EQ(books->header(production)[sypohb::odoklad], order);
    EXPECT_EQ(levels(production),
              (QStringList{"K1 4/4/0/0", "K2 2/2/0/0", "PRACE 2/2/0/0", "S1 2/2/0/0 hlav"}))
        << "all ordered, nothing released";
    expectSoundBooks("after the production order");

    // From the register of production orders, its states
    menu("L", "v");
    changeTo("VYDEJ");
    EXPECT_EQ(QString(books->header(production)[sypohb::stav]).trimmed(), "VYDEJ");
    EXPECT_EQ(levels(production),
              (QStringList{"K1 4/0/0/4", "K2 2/0/0/2", "PRACE 2/0/0/2", "S1 2/2/0/0 hlav"}));
    EXPECT_THAT(books->layers("K1"), ElementsAre("4 / 144.00"));
    EXPECT_THAT(books->layers("K2"), ElementsAre("2 / 40.00"));
    EXPECT_EQ(books->balance("132"), 184_d);
    EXPECT_EQ(books->balance("504"), 166_d) << "what the issue drew, not its estimate of 160";
    expectSoundBooks("after the issue");

    changeTo("VYROBA");
    EXPECT_THAT(books->layers("S1"), IsEmpty()) << "made, not yet received";
    changeTo("HOTOVO");
    EXPECT_EQ(levels(production),
              (QStringList{"K1 4/0/0/4", "K2 2/0/0/2", "PRACE 2/0/0/2", "S1 2/0/0/2 hlav"}));
    EXPECT_THAT(books->layers("S1"), ElementsAre("2 / 166.00")) << "the sum of what was consumed";
    EXPECT_EQ(books->balance("132"), 350_d);
    EXPECT_EQ(books->balance("583"), -166_d);
    for (const char* settled : {"121", "581", "395"})
        EXPECT_EQ(books->balance(settled), 0_d) << settled;
    expectSoundBooks("after the receipt");
    user.press("ESC");

    // The two S1 permitted and delivered from the order register
    menu("P", "O");
    alt("Rezervace");
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    tabTo("povol");
    alt("Uložit");
    EXPECT_EQ(books->request(order)[skpzhb::mnpovo], 2_d);
    alt("Detail");
    tabTo("akce");
    user.type("l");
    EXPECT_EQ(user.column("polozky", "Množství"), QStringList{"2,000"});
    alt("Uložit");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 2_d);
    EXPECT_THAT(books->layers("S1"), IsEmpty());
    EXPECT_EQ(books->balance("132"), 184_d);
    EXPECT_EQ(books->balance("504"), 166_d);
    EXPECT_EQ(books->balance("139"), 166_d) << "delivered, not yet invoiced";
    expectSoundBooks("after the delivery");
    user.press("ESC").press("ESC");

    // Re-posting the stock, the administrator alone in the firm, finds what the documents posted.
    const Decimal stock = books->balance("132"), sold = books->balance("504"), all = books->balance("");
    EXPECT_TRUE(repostStockAlone(user));
    EXPECT_EQ(books->balance("132"), stock);
    EXPECT_EQ(books->balance("504"), sold);
    EXPECT_EQ(books->balance(""), all);
    EXPECT_THAT(books->layers("K1"), ElementsAre("4 / 144.00"));
    expectSoundBooks("after re-posting the stock");
}

} // namespace
} // namespace tavelorn
