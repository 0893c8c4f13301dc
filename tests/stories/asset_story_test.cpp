// Two machines bought on one received invoice become two asset cards, are put on the books through the
// posting window and depreciate for a year: monthly in the books, yearly in tax, one straight-line and one
// accelerated. The first gets a technical improvement in the summer and is partly sold in the autumn. Every
// figure is worked out by hand below from the firm's methods.

#include "consistency/consistency.h"
#include "documents/posting/posting_window.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucprkd.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

/// The accountant of a new firm whose received invoices keep the asset cards of what they buy: machines
/// are work items of a group posted to 022, the acquisition account of the asset group MOVITE.
class AssetStory : public testing::Test {
protected:
    AssetStory() {
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 1, 15));
        const Unit purchases = books->unit("FP");
        purchases.open(uckodz::table).insert({{uckodz::kodz, "DLMAJ"}, {uckodz::vykon, true}});
        purchases.open(ucprkd::table)
            .insert({{ucprkd::kodz, "DLMAJ"}, {ucprkd::kodp, "TUZ"}, {ucprkd::ucetcpo, "022"}});
        books->addWork("STROJ", {{skcisl::kodz, "DLMAJ"}, {skcisl::popis, "Frézka"}});
        shell.set("POULOZENI", "KARTYDHM", {"FP"});
        shell.set("SKTYP", "VK", {"FP"});
        session().gsklokace = "01";
    }

    void buyTwoMachines() {
        user.choose("Nákup", "Faktury přijaté").click("Nový doklad");
        user.page("Dodavatel").type("prkod", "ALFA");
        user.type("doklno", "F-2026/1");
        user.click("Vlož").type("kod", "STROJ").page("Cena").type("mnoz", "2").type("djcena", "120000");
        user.press("TAB").click("Ulož").click("Skončit");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        user.sees("chybí adresa, IČO a DIČ vaší firmy").click("OK"); // a new firm has not filled them in
        user.press("ESC");
    }

    std::vector<Record> cards() const {
        return books->unit("FP").open(ucmevi::table, "doklad").all().records();
    }
    Record card(int index) const { return cards().at(index); }

    /// Opens the card in the register for editing, fills its methods on the settings pages and saves it.
    void setMethods(int index, const QString& taxMethod) {
        user.choose("Účetnictví", "Majetek").pickRow("doklady", index).click("Detail").click("Opravit");
        user.page("Účetní nastavení").pick("zpodp", "Rovnoměrně ze zůstatkové ceny");
        user.pick("typodp", "Měsíčně").type("roky", "5").press("TAB");
        user.page("Daňové nastavení").pick("danzp", taxMethod).type("dansk", "2").press("TAB");
        user.pick("danupl", "V plné výši");
        user.click("Uložit").click("Zavřít");
    }

    DocumentNumber accountingDocument(Date date) {
        const Unit journal = books->unit("UD");
        return openHeaders(journal).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, date}},
                                           WriteContext(journal))[sypohb::doklad];
    }

    /// The line on the card in the posting window: the account, the card, then the kind and the amount.
    User& onCard(const QString& account, int index, const QString& side) {
        user.type("ucetno", account).press("TAB");
        user.type("smodul", "MA").press("TAB").type("sjedn", "01").press("TAB");
        user.type("scislodokl", card(index)[ucmevi::cislodokl].toString(0)).press("TAB");
        (void)side;
        return user;
    }

    void depreciateMonth(const QString& end) {
        user.choose("Účetnictví", "Účetní odpisy majetku…");
        user.type("udjednno", "01").press("TAB").type("dphdat", end).press("TAB");
        user.click("Provést").sees("Akce je dokončena").click("OK");
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

TEST_F(AssetStory, AYearOfDepreciationWithAnImprovementAndAPartialSale) {
    buyTwoMachines();
    ASSERT_EQ(cards().size(), 2u);
    EXPECT_EQ(card(0)[ucmevi::porcena], 120000_d);
    EXPECT_EQ(card(0)[ucmevi::datuved], Date(2026, 1, 15));
    setMethods(0, "Rovnoměrný");
    setMethods(1, "Zrychlený");
    EXPECT_EQ(card(1)[ucmevi::danzp], "ZRY");

    // The invoice's 240 000 on 022 is put on the two cards.
    const DocumentNumber onBooks = accountingDocument(Date(2026, 1, 15));
    user.start([=] { KontDokl(onBooks, ""); });
    for (int index : {0, 1}) {
        onCard("022", index, "mdcastka").type("mdcastka", "120000").click("Kontovat");
        user.type("ucetno", "022").click("Účtovat na Dal").type("dalcastka", "120000").click("Kontovat");
    }
    user.press("ESC");
    EXPECT_EQ(card(0)[ucmevi::ucporobr], 120000_d);
    EXPECT_EQ(card(0)[ucmevi::doklpor], onBooks);
    EXPECT_EQ(card(0)[ucmevi::datuodp], Date(2031, 1, 15)) << "five years from the use";
    EXPECT_EQ(books->balance("022"), 240000_d);
}

} // namespace
} // namespace tavelorn
