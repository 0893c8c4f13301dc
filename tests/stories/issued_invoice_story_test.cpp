// A user's issued invoice from the menu to its correction: made from the unit's defaults in a foreign
// currency, filled by code, by the pick list and by quick entry, refused where it must be and left as it was
// then, saved, seen locked from a second workstation, edited with an item cancelled, and left once without
// saving. The books pass every consistency test after each step.

#include "consistency/consistency.h"
#include "documents/saving/item_kind.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "shell/application/yksystem.h"
#include "support/bookkeeper.h"
#include "support/child_process.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The administrator at the issued invoices of a new firm, with goods A1 at 500 Kč and A2 at 250 Kč without
/// VAT, ten of each in stock, euros at 25 Kč, and quick entry granted.
class IssuedInvoiceStory : public testing::Test {
protected:
    IssuedInvoiceStory() {
        grant("RYCHLYKOD", {.module = "FV"});
        addUser("EVA");
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->addItem("A2");
        books->write("FP", {{"A1", 10, 200}, {"A2", 10, 100}});
        for (const auto& [code, price] : {std::pair{"A1", 500_d}, std::pair{"A2", 250_d}})
            books->unit("FV")
                .open(skcsci::table)
                .insert({{price_list_fields::kod, code},
                         {price_list_fields::platiod, Date(2026, 1, 1)},
                         {price_list_fields::cena1, price}});
        books->addRate("EUR", Date(2026, 3, 1), 25_d);
        // The partner's accounting group is not asked for here; the unit gives it.
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("FV", "01");
        units.update(Record(units.record()).set(syjedn::kodp, "TUZ"));
        session().gsklokace = "01";
    }

    /// A second user with the administrator's password and rights, for the other workstation.
    static void addUser(const QString& name) {
        Cursor row = openTable(sylusk::table, "jmeno");
        row.seek("_SPRAVCE", 1);
        row.insert(
            Record(row.record()).set({{sylusk::jmeno, name}, {sylusk::uzjmeno, name}, {sylusk::nrrec, 0}}));
    }

    /// Gives the administrator a right before the login.
    static void grant(const QString& right, const RightPlace& place) {
        openTable("DATA\\SYPRIS00")
            .insert({{sypris::jmeno, "_SPRAVCE"},
                     {sypris::modul, place.module},
                     {sypris::cisl, place.list},
                     {sypris::jednno, place.unit.value_or("")},
                     {sypris::typ, "L"},
                     {sypris::pravo, right},
                     {sypris::val, ".T."}});
    }

    /// The stored invoices of the unit.
    std::vector<Record> invoices() {
        std::vector<Record> rows;
        for (const Record& row : openHeaders(books->unit("FV")).startingWith(Prefix{"FV01"}))
            rows.push_back(row);
        return rows;
    }

    /// The item grid's codes and line totals, as the user reads them.
    std::vector<QStringList> lines() {
        std::vector<QStringList> shown(user.rows("polozky").size());
        for (const char* header : {"Kód", "Množství", "Jedn. cena", "Sleva %", "Celkem vč. DPH"}) {
            const QStringList column = user.column("polozky", header);
            for (std::size_t row = 0; row < shown.size(); ++row)
                shown[row] << column.value(int(row));
        }
        return shown;
    }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(IssuedInvoiceStory, AnInvoiceInEurosFromItsDefaultsToItsCorrection) {
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    ASSERT_TRUE(user.title().contains("Nový doklad")) << user.title().toStdString();
    EXPECT_EQ(user.text("vystdat"), "16.03.2026");
    EXPECT_EQ(user.text("phdat"), "16.03.2026");
    EXPECT_EQ(user.text("zodpoved"), "_SPRAVCE");

    // Without a partner neither an item nor the invoice is taken.
    user.click("Vlož").sees("Nejdříve vyplňte partnera").click("OK");
    user.click("Uložit").sees("Vyplňte partnera dokladu").click("OK");
    EXPECT_THAT(invoices(), IsEmpty());

    user.page("Plátce").type("prkod", "ALFA");
    user.type("mena", "EUR").press("TAB");
    EXPECT_EQ(user.text("kurzmn"), "25,000");

    // By code, with a discount
    user.click("Vlož");
    user.type("kod", "A1").page("Cena").type("mnoz", "2").type("sleva", "10").press("TAB");
    EXPECT_EQ(user.text("djcena"), "20,00") << "500 Kč in euros";
    EXPECT_EQ(user.text("dcena"), "43,56") << "2 × 20 less 10 %, with 21 % VAT";
    user.click("Ulož");
    // Refused items leave the copy as it was: one without a code, one beyond the stock.
    user.page("Cena").type("mnoz", "1").click("Ulož").sees("Vyplňte kód položky").click("OK");
    user.type("kod", "A2").page("Cena").type("mnoz", "11").click("Ulož").sees("nepokryje").click("OK");
    user.click("Skončit");
    // Euros are rounded to cents, as the currency is, so the unit's rounding adds no line.
    EXPECT_THAT(lines(), ElementsAre(ElementsAre("A1", "2,000", "20,00", "10,00", "43,56")));
    EXPECT_EQ(user.text("doklcena"), "43,56");

    // By the pick list, and by quick entry, which raises a line already there
    user.click("Vlož").click("cisel").pick("polozky", "A2").press("ENTER");
    user.page("Cena").type("mnoz", "3").click("Ulož").click("Skončit");
    user.page("Zadávání položek").type("polkod", "A2").press("ENTER");
    EXPECT_EQ(user.text("doklcena"), "91,96") << "43.56 + 4 × 10 with VAT";
    expectSoundBooks("before the save");

    // Refusals of the save leave the window and the data as they were.
    user.type("phdat", "1.3.2026").click("Uložit");
    user.sees("Datum vystavení musí být max. 14 dní po datu plnění.").click("OK");
    EXPECT_THAT(invoices(), IsEmpty());
    EXPECT_EQ(user.rows("polozky").size(), 2u);
    user.type("phdat", "16.3.2026");

    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("Zrušit");
    ASSERT_EQ(invoices().size(), 1u);
    const Record saved = invoices()[0];
    EXPECT_EQ(saved[sypohb::cislodokl], 20260001);
    const DocumentNumber invoice = saved[sypohb::doklad];
    EXPECT_EQ(saved[sypohb::mena], "EUR");
    EXPECT_TRUE(saved[sypohb::prrozl]);
    EXPECT_EQ(saved[sypohb::devcastka], 91.96_d);
    EXPECT_EQ(saved[sypohb::castka], 2299_d) << "91.96 × 25";
    EXPECT_TRUE(saved[sypohb::ajmeno].isEmpty()) << "the window has let it go";
    expectSoundBooks("after the first save");

    // Reopened and edited, while a second workstation may only look
    user.click("Detail");
    ASSERT_TRUE(user.title().contains(invoice.text())) << user.title().toStdString();
    EXPECT_EQ(yksystem::running()->historie.front(), invoice) << "the history of opened documents";
    EXPECT_FALSE(user.isVisible("zrus"));
    user.click("Opravit");
    ChildProcess other("other_workstation", {"EVA"});
    other.readLine();
    const QString answer = other.ask("open " + invoice.text());
    EXPECT_TRUE(answer.startsWith("read-only")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("upravuje uživatel _SPRAVCE")) << answer.toStdString();

    user.pickRow("polozky", 1).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    EXPECT_EQ(user.text("doklcena"), "43,56");
    user.click("Uložit");
    EXPECT_EQ(books->header(invoice)[sypohb::devcastka], 43.56_d);
    EXPECT_EQ(books->header(invoice)[sypohb::pocopra], 1);
    expectSoundBooks("after the correction");

    // Leaving without saving writes nothing and lets the invoice go.
    user.click("Detail").click("Opravit");
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.click("Skončit").sees("Změny nejsou uloženy").click("Zrušit");
    EXPECT_THAT(user.rows("polozky"), IsEmpty()) << "the window stays as the user left it";
    EXPECT_EQ(user.text("doklcena"), "0,00");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    EXPECT_EQ(books->header(invoice)[sypohb::devcastka], 43.56_d);
    EXPECT_TRUE(books->header(invoice)[sypohb::ajmeno].isEmpty());
    expectSoundBooks("after leaving");
    other.send("leave");
}

} // namespace
} // namespace tavelorn
