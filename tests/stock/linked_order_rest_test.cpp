// A production order raised by a received order makes what is left of the order's item: the product chosen
// from the order takes the rest, and a quantity typed over it lowers the copies to what fits.

#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skvkus.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Products S1 (made a piece at a time) and S2 (made whole, `rozklvyr`), each of 2 × K1; a saved received
/// order raises its production order of VY01, which the unit leaves to the user to give its product.
class LinkedOrderRest : public testing::Test {
protected:
    LinkedOrderRest() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("K1");
        books->write("FP", {{"K1", 20, 30}});
        for (const auto& [code, whole] : {std::pair{"S1", false}, std::pair{"S2", true}}) {
            books->addItem(code, {{skcisl::rozklad, true}, {skcisl::rozklvyr, whole}});
            books->addSalePrice(code, 100);
            books->unit("SK")
                .open(skvkus::table)
                .insert(
                    {{skvkus::kod, code}, {skvkus::typ, "SK"}, {skvkus::kompkod, "K1"}, {skvkus::mnoz, 2}});
        }
        shell.set("POULOZENI", QString("VYROBAZOBJ"), {"OP"});
        shell.set("VYMODUL", QString("VY"), {"OP"});
        shell.set("VYJEDNNO", QString("01"), {"OP"});
        session().gsklokace = "01";
    }

    /// An order of 5 of the product typed and saved; its production order is left open to the user, who
    /// types the product on its page.
    void orderFiveOf(const QString& product) {
        orderFiveLeftOpen(product);
        user.page("Výrobek").type("kodsest", product).press("TAB");
    }
    /// The same up to the production order's window, its product not yet typed.
    void orderFiveLeftOpen(const QString& product) {
        user.start([] { GENMODUL("OP"); }).click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA");
        user.click("Vlož");
        user.type("kod", product).page("Cena").type("neuctmn", "5").press("TAB").click("Ulož");
        user.click("Skončit");
        user.click("Uložit").sees("Vyplňte kód sestavy").click("OK");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
        ASSERT_EQ(user.title(), "Výrobní příkazy : Nový doklad  (VY01)");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

/// The product, the quantity typed after it (empty for none), whether the user is told that less is left,
/// and the quantity and copies that the page then shows.
struct Rest {
    const char* what;
    const char* product;
    const char* typed;
    bool told;
    const char* kssest;
    const char* copies;
};
struct LinkedOrderRests : LinkedOrderRest, testing::WithParamInterface<Rest> {};

// Worked by hand, 5 left of the order's item and nothing made yet: S1 is offered at 1 a copy, 5 copies; S2 at
// 5 in one copy. Typed 1: 1 × 5 copies = 5 is not below 5, nothing said. Typed 2: 2 × 5 = 10 > 5, told, and
// 5 div 2 = 2 copies. Typed 5: 25 > 5, told, 5 div 5 = 1. Typed 6: more than the 5 left, told, 1 copy.
INSTANTIATE_TEST_SUITE_P(Cases, LinkedOrderRests,
                         testing::Values(Rest{"piece", "S1", "", false, "1,000", "5"},
                                         Rest{"whole", "S2", "", false, "5,000", "1"},
                                         Rest{"one", "S1", "1", false, "1,000", "5"},
                                         Rest{"fitsTwice", "S1", "2", true, "2,000", "2"},
                                         Rest{"fitsOnce", "S1", "5", true, "5,000", "1"},
                                         Rest{"over", "S1", "6", true, "6,000", "1"}),
                         [](const testing::TestParamInfo<Rest>& info) {
                             return std::string(info.param.what);
                         });

TEST_P(LinkedOrderRests, TheQuantityAndCopiesKeepToWhatIsLeft) {
    const Rest& rest = GetParam();
    orderFiveOf(rest.product);
    if (!QString(rest.typed).isEmpty()) {
        user.type("kssest", rest.typed).press("TAB");
        if (rest.told)
            user.sees("zbývá vyrobit méně").click("OK");
    }
    EXPECT_EQ(user.text("kssest"), rest.kssest);
    EXPECT_EQ(user.text("pocetulozeni"), rest.copies);
    user.closeWindow();
    while (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

// Worked by hand: S1 at 2 a copy, lowered to 2 copies, saves two production orders of 2, each for the
// order's item.
TEST_F(LinkedOrderRest, TheLoweredCopiesAreSaved) {
    orderFiveOf("S1");
    user.type("kssest", "2").press("TAB").sees("zbývá vyrobit méně").click("OK");
    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    QStringList made;
    Cursor headers = openHeaders(books->unit("VY"));
    for (const Record& header : headers.startingWith(Prefix{QString("VY01")}))
        made << header[sypohb::kssest].toString(0) + " " + QString(header[sypohb::doklno]).trimmed();
    const QString item = DocumentNumber("OP0120260001").itemKey(1);
    EXPECT_EQ(made, (QStringList{"2 " + item, "2 " + item}));
}

/// While the production order raised by the order of 5 S2 waits for its product, another user makes all 5 for
/// the order's item; the product is then typed.
void typeAProductMadeMeanwhile(std::optional<Bookkeeper>& books, User& user) {
    const QString item = DocumentNumber("OP0120260001").itemKey(1);
    books->produce({"S2", 5, 0}, {{"K1", 10, 30}}, item);
    user.page("Výrobek").type("kodsest", "S2").press("TAB").sees(messageText("DOKLAD", 13));
    while (user.isAsked(messageText("DOKLAD", 13)) || user.isAsked("DOKLADY"))
        user.click("OK");
}

// Worked by hand: nothing is left to make of the order's item, so DOKLAD 13 and no product is set: it takes
// no name and the user stays in the code.
TEST_F(LinkedOrderRest, NothingLeftToMakeSetsNoProduct) {
    orderFiveLeftOpen("S2");
    typeAProductMadeMeanwhile(books, user);
    EXPECT_TRUE(user.text("popsest").isEmpty());
    EXPECT_EQ(user.focus(), "kodsest");
    user.closeWindow();
    while (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

// The same: the choice empties the code, and the code's check, which failed to choose, puts back what was
// typed, so that the user corrects it where it stands.
TEST_F(LinkedOrderRest, NothingLeftToMakeLeavesTheTypedCodeToCorrect) {
    orderFiveLeftOpen("S2");
    typeAProductMadeMeanwhile(books, user);
    EXPECT_EQ(user.text("kodsest").trimmed(), "S2");
    EXPECT_EQ(user.focus(), "kodsest");
    user.closeWindow();
    while (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

// In a unit that keeps the components on the product, the production order raised and saved by the order
// takes its product from the order's item through IMPKODFCE (S2 made as S1 here) and the order's
// specification from its block "V", or from the block that TYPSPEC names, or none under BLOKSPEC.
TEST_F(LinkedOrderRest, TheProductAndSpecificationComeFromTheOrderByTheUnitsSettings) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    registry().routine("VYROBEKZPOLOZKY",
                       [](const QString& code) { return code.trimmed() == "S2" ? QString("S1") : code; });
    shell.set("IMPKODFCE", QString("VYROBEKZPOLOZKY"), {"VY"});
    struct Case {
        const char* what;
        QString typspec;
        bool blocked;
        QStringList specification;
    };
    int orders = 0;
    for (const Case& c : {Case{"V", "", false, {"V0 HiCo"}}, Case{"X", "X", false, {"V2 Jiná stopa"}},
                          Case{"blocked", "", true, {}}}) {
        SCOPED_TRACE(c.what);
        shell.set("TYPSPEC", c.typspec, {"VY"});
        shell.set("BLOKSPEC", c.blocked, {"VY"});
        const DocumentNumber order(QString("OP01202600%1").arg(++orders, 2, 10, QChar('0')));
        Cursor texts = books->unit("OP").open(sydesc::table);
        texts.insert({{sydesc::doklad, order}, {sydesc::typ, "V0"}, {sydesc::popis, "HiCo"}});
        texts.insert({{sydesc::doklad, order}, {sydesc::typ, "X2"}, {sydesc::popis, "Jiná stopa"}});
        user.start([] { GENMODUL("OP"); }).click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA");
        user.click("Vlož");
        user.type("kod", "S2").page("Cena").type("neuctmn", "5").press("TAB").click("Ulož");
        user.click("Skončit").click("Uložit");
        while (user.isAsked("Chcete jej vytisknout?"))
            user.press("ESC");
        Cursor headers = openHeaders(books->unit("VY"));
        ASSERT_TRUE(headers.seekLast(Prefix{QString("VY01")})) << "the production order is saved";
        const DocumentNumber made = headers[sypohb::doklad];
        EXPECT_EQ(headers[sypohb::odoklad], order);
        EXPECT_EQ(QString(headers[sypohb::kodsest]).trimmed(), "S1");
        QStringList specification;
        Cursor kept = books->unitOf(made).open(sydesc::table, "doklad");
        for (const Record& row : kept.startingWith(made, Prefix{"V"}))
            specification << row.padded(sydesc::typ) + " " + QString(row[sydesc::popis]);
        EXPECT_EQ(specification, c.specification);
        while (!user.windows().isEmpty() && !user.title().isEmpty() && !user.title().startsWith("Nabídka"))
            user.closeWindow();
    }
}
// Worked by hand, in a unit that keeps the components on the product: the order's S2 has the companion T1
// (the same country of origin, goods, another first letter). The production order of S2 carries S2's own
// components; under KORVADINE also T1's, numbered from 101 on.
TEST_F(LinkedOrderRest, UnderKorvadineTheCompanionsComponentsComeToo) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    books->addItem("K2");
    books->write("FP", {{"K2", 20, 10}});
    books->addItem("T1", {{skcisl::rozklad, true}});
    books->addSalePrice("T1", 100);
    books->unit("SK")
        .open(skvkus::table)
        .insert({{skvkus::kod, "T1"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "K2"}, {skvkus::mnoz, 3}});
    for (const bool companion : {false, true}) {
        SCOPED_TRACE(companion ? "KORVADINE" : "without KORVADINE");
        shell.set("KORVADINE", companion, {"VY"});
        user.start([] { GENMODUL("OP"); }).click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA");
        for (const char* code : {"S2", "T1"}) {
            user.click("Vlož");
            user.type("kod", code).page("Cena").type("neuctmn", "5").press("TAB").click("Ulož");
            user.click("Skončit");
        }
        user.click("Uložit");
        while (user.isAsked("Chcete jej vytisknout?") || user.isAsked("Vyplňte"))
            user.press("ESC");
        while (!user.windows().isEmpty() && !user.title().isEmpty() && !user.title().startsWith("Nabídka"))
            user.closeWindow();
        DocumentNumber made; // the newest production order of S2
        for (const Record& header : openHeaders(books->unit("VY")).startingWith(Prefix{QString("VY01")}))
            if (QString(header[sypohb::kodsest]).trimmed() == "S2")
                made = header[sypohb::doklad];
        ASSERT_FALSE(made.isEmpty());
        QStringList components;
        for (const Record& row : books->unitOf(made).open(skkomp::table).all())
            if (row[skkomp::cislopz].startsWith(made.text()))
                components << QString::number(row[skkomp::detno]) + " " + QString(row[skkomp::kod]).trimmed();
        components.sort();
        EXPECT_EQ(components, companion ? QStringList({"1 K1", "101 K2"}) : QStringList({"1 K1"}));
    }
}

} // namespace
} // namespace tavelorn
