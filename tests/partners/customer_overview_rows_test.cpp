// The customer overview with partners that another login removes or changes while they are listed, its page
// of business data, and its close button.

#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/obprtn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class CustomerOverviewRows : public testing::Test {
protected:
    CustomerOverviewRows() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("CERP", {{obprtn::nazev, "Čerpadla Brno a.s."},
                                   {obprtn::ico, "12345678"},
                                   {obprtn::dic, "CZ12345678"},
                                   {obprtn::kodskup, "VIP"},
                                   {obprtn::okodp, "TUZ"},
                                   {obprtn::obor, "Stroje"},
                                   {obprtn::zodpoved, "NOVAK"},
                                   {obprtn::komentar, "Platí vždy včas."}});
    }
    Cursor partner(const QString& code) {
        Cursor row = books->unit("FV").open(obprtn::table, "partner");
        EXPECT_TRUE(row.seek("01", code));
        return row;
    }
    void elsewhere(const QString& code, const std::function<void(Cursor&)>& change) {
        Cursor row = partner(code);
        GuardedTransaction transaction(row.database());
        change(row);
        transaction.commit();
    }
    User& open() {
        user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
        return user.type("hledej.nazev.hodnota", "cerpadla").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// The page shows the chosen partner's identifiers, its responsible user, its first group as the customer
// code, its line of business and its accounting group as its type, each under its caption, none of them to be
// typed in.
TEST_F(CustomerOverviewRows, TheBusinessPageShowsThePartnersDataUnderItsCaptions) {
    open();
    for (const char* caption : {"IČ", "DIČ", "Zodpovídá", "Zákaznický kód", "Obor", "Typ"})
        user.sees(caption);
    const std::pair<const char*, const char*> boxes[] = {{"obchod.nazev", "Čerpadla Brno a.s."},
                                                         {"obchod.ico", "12345678"},
                                                         {"obchod.dic", "CZ12345678"},
                                                         {"obchod.zodpoved", "NOVAK"},
                                                         {"obchod.zakkod", "VIP"},
                                                         {"obchod.obor", "Stroje"},
                                                         {"obchod.kodp", "TUZ"},
                                                         {"obchod.koment", "Platí vždy včas."}};
    for (const auto& [box, value] : boxes) {
        EXPECT_EQ(user.text(box), value) << box;
        EXPECT_TRUE(user.isReadOnly(box)) << box;
    }
}

// The partner listed was removed by another login: "Upravit" opens no card and takes no lock.
TEST_F(CustomerOverviewRows, APartnerRemovedMeanwhileOpensNoCard) {
    open();
    const QString title = user.title();
    elsewhere("CERP", [](Cursor& row) { MainDele(row); });
    user.click("hledej.nazev.upravit");
    if (user.isAsked("mezitím"))
        user.click("OK");
    EXPECT_EQ(user.title(), title);
    EXPECT_FALSE(user.windows().join(' ').contains("Doklad"));
}

// The partner's name changed elsewhere after it was listed: the card opened from the list shows it as it
// stands now, and its save keeps what the other wrote except what the user changed.
TEST_F(CustomerOverviewRows, APartnerChangedMeanwhileOpensAsItStandsNow) {
    open();
    elsewhere("CERP", [](Cursor& row) { row.update({{obprtn::nazev, "Čerpadla Morava a.s."}}); });
    user.click("hledej.nazev.upravit");
    EXPECT_EQ(user.text("nazev"), "Čerpadla Morava a.s.");
    user.type("komentar", "Platí pozdě.").click("Uložit");
    Cursor row = partner("CERP");
    EXPECT_EQ(row[obprtn::nazev], "Čerpadla Morava a.s.");
    EXPECT_EQ(row[obprtn::komentar], "Platí pozdě.");
    EXPECT_EQ(row[obprtn::ajmeno], "") << "the card gave its lock back";
}

// The close button at the bottom of the window closes it.
TEST_F(CustomerOverviewRows, TheCloseButtonClosesTheWindow) {
    open().click("Zavřít");
    EXPECT_FALSE(user.windows().contains("Přehled zákazníků"));
}

} // namespace
} // namespace tavelorn
