// The header of an issued invoice: its task and re-pricing buttons by the document's state and the rights,
// and its currency and rate boxes.

#include "core/context/session.h"
#include "handles/skdesc.h"
#include "handles/ucmeny.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

class HeaderWindowButtons : public testing::Test {
protected:
    HeaderWindowButtons() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 10, 100}});
        books->addRate("EUR", Date(2026, 3, 1), 25_d);
        session().gsklokace = "01";
    }

    User& newInvoice() {
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        return user.page("Plátce").type("prkod", "ALFA").press("TAB");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// A new document has no key yet that a task could belong to: the button does nothing.
TEST_F(HeaderWindowButtons, ANewTaskNeedsAStoredDocument) {
    newInvoice();
    const QStringList before = user.windows();
    user.click("Nový úkol");
    EXPECT_EQ(user.windows(), before);
}

// Worked by hand: under PREPCENU the button offers itself only while the document is edited.
TEST_F(HeaderWindowButtons, RepricingIsOfferedUnderItsRightWhileTheDocumentIsEdited) {
    books->write("FV", {{"A1", 1, 100}});
    newInvoice().page("Ostatní");
    EXPECT_FALSE(user.isVisible("Přepočítat částky")) << "without the right";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    shell.set("PREPCENU", true, {.module = "FV"});
    newInvoice().page("Ostatní");
    EXPECT_TRUE(user.isVisible("Přepočítat částky"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    user.click("Detail").page("Ostatní");
    EXPECT_FALSE(user.isVisible("Přepočítat částky")) << "a document only looked at";
}

// The rate shows beside a foreign currency only, and takes eight digits and three decimals.
TEST_F(HeaderWindowButtons, TheRateShowsForAForeignCurrencyAndTakesItsWidth) {
    newInvoice();
    EXPECT_FALSE(user.isVisible("kurzmn"));
    user.type("mena", "EUR").press("TAB");
    ASSERT_TRUE(user.isVisible("kurzmn"));
    EXPECT_EQ(user.text("kurzmn"), "25,000");
    user.type("kurzmn", "99999999,999").press("TAB");
    EXPECT_EQ(user.text("kurzmn"), "99999999,999");
    user.type("kurzmn", "100000000").press("TAB").sees("Číslo se do pole nevejde");
}

// A currency whose row names a bank unit that another user has removed (or that never was) takes no bank: the
// header's bank fields stay as the unit gave them.
TEST_F(HeaderWindowButtons, ACurrencyNamingAMissingBankLeavesTheBankAlone) {
    Cursor currencies = books->unit("UC").open(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("EUR"));
    currencies.update({{ucmeny::bamodul, "BA"}, {ucmeny::bano, "97"}});
    newInvoice().page("Platba");
    const QString module = user.text("bamodul"), unit = user.text("bano"), account = user.text("cucet2");
    user.type("mena", "EUR").press("TAB");
    EXPECT_EQ(user.text("bamodul"), module);
    EXPECT_EQ(user.text("bano"), unit);
    EXPECT_EQ(user.text("cucet2"), account);
    EXPECT_EQ(user.text("kurzmn"), "25,000") << "the rate is fetched all the same";
}

TEST_F(HeaderWindowButtons, UnderBlokmenuTheCurrencyStays) {
    shell.set("BLOKMENU", true, {.module = "FV"});
    newInvoice();
    EXPECT_TRUE(!user.isEnabled("mena") || user.isReadOnly("mena"));
    EXPECT_THROW(user.type("mena", "EUR"), UserFailure) << "the user cannot change it";
}

// The button beside the description offers the defined descriptions and puts the chosen text there.
TEST_F(HeaderWindowButtons, TheDescriptionButtonOffersTheDefinedDescriptions) {
    books->unit("FV")
        .open(skdesc::table)
        .insert({{skdesc::descr, "DOPRAVA"}, {skdesc::popis, "Doprava zdarma"}});
    newInvoice().click("popbut");
    ASSERT_THAT(user.windows(), Contains("Definované popisy"));
    user.switchTo("Definované popisy").pick("polozky", "Doprava zdarma").click("Vybrat");
    EXPECT_EQ(user.text("popis"), "Doprava zdarma");
}

} // namespace
} // namespace tavelorn
