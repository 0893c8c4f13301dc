// The document overview's button that opens the partner card of the chosen document: a partner deleted
// meanwhile opens nothing, and partners whose codes differ only in a sign that a card's name cannot hold each
// get a card of their own.

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

namespace tavelorn {
namespace {

class OverviewCardButtons : public testing::Test {
protected:
    OverviewCardButtons() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 20, 100}});
        for (const char* partner : {"A-1", "A_1"}) {
            books->addPartner(partner, {{obprtn::nazev, QString("Firma ") + partner}});
            books->write("OP", {{"A1", 1, 200}},
                         {.partner = partner, .fields = {{sypohb::popis, QString("Kotel ") + partner}}});
        }
    }

    User& search(const QString& text) { return user.type("hodnota", text).press("ENTER"); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// "A-1" and "A_1" would share the name "_01A_1" if the sign were only replaced.
TEST_F(OverviewCardButtons, PartnersWhoseCodesDifferInASignGetACardEach) {
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("kotel a-1");
    user.click("Upravit");
    EXPECT_EQ(user.text("kod"), "A-1");
    user.switchTo("Přehled dokladů podle popisu");
    search("kotel a_1");
    user.click("Upravit");
    EXPECT_EQ(user.text("kod"), "A_1");
}

// The partner of the chosen document is deleted by another login: no card opens.
TEST_F(OverviewCardButtons, APartnerDeletedMeanwhileOpensNoCard) {
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("kotel a-1");
    const QString title = user.title();
    Cursor partners = openTable(obprtn::table);
    ASSERT_TRUE(partners.locate([](const Record& row) { return row[obprtn::kod].trimmed() == "A-1"; }));
    {
        GuardedTransaction transaction(partners.database());
        MainDele(partners);
        transaction.commit();
    }
    user.click("Upravit");
    if (user.isAsked("odstranil"))
        user.click("OK");
    EXPECT_EQ(user.title(), title);
}

} // namespace
} // namespace tavelorn
