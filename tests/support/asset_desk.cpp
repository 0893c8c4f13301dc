/*
 * Drives the windows through the user to buy machines, set the methods on their cards and run the
 * depreciation, and goes straight to the tables to set up the code lists, open a journal header
 * and read the cards back. The code lists must be prepared before a purchase, since the invoice
 * types the item STROJ that they add. The invoice yields the cards, which later steps address by
 * an index from zero.
 */
#include "support/asset_desk.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/ucmevi.h"
#include "handles/ucprkd.h"
#include "support/test_firm.h"
#include "support/user.h"

namespace tavelorn {

void AssetDesk::prepare(const TestInstallation& firm) const {
    const Unit purchases = books_.unit("FP");
    purchases.open(uckodz::table).insert({{uckodz::kodz, "DLMAJ"}, {uckodz::vykon, true}});
    // Posting is keyed by item group and partner group together: DLMAJ with TUZ, the group that
    // Bookkeeper gives ALFA, leads to 022.
    purchases.open(ucprkd::table)
        .insert({{ucprkd::kodz, "DLMAJ"}, {ucprkd::kodp, "TUZ"}, {ucprkd::ucetcpo, "022"}});
    // The group given here replaces the SLUZBY that addWork would otherwise write, which ties
    // STROJ to the two rows above.
    books_.addWork("STROJ", {{skcisl::kodz, "DLMAJ"}, {skcisl::popis, "Frézka"}});
    firm.set("POULOZENI", "KARTYDHM", {"FP"});
    firm.set("SKTYP", "VK", {"FP"});
    session().gsklokace = "01";
}

void AssetDesk::buyMachines(int count, const QString& price) const {
    user_.choose("Nákup", "Faktury přijaté").click("Nový doklad");
    user_.page("Dodavatel").type("prkod", "ALFA");
    user_.type("doklno", "F-2026/1");
    user_.click("Vlož").type("kod", "STROJ").page("Cena").type("mnoz", QString::number(count));
    user_.type("djcena", price).press("TAB").click("Ulož").click("Skončit");
    user_.click("Uložit").sees("Doklad byl uložen").click("OK");
    user_.sees("chybí adresa, IČO a DIČ vaší firmy").click("OK"); // a new firm has not filled them in
    user_.press("ESC");
}

std::vector<Record> AssetDesk::cards() const {
    // The records come in the order of the doklad index, and card() throws for an index past their
    // end.
    return books_.unit("FP").open(ucmevi::table, "doklad").all().records();
}

void AssetDesk::setMethods(int index, const QString& taxMethod, const QString& accountingMethod,
                           const QString& periods) const {
    user_.choose("Účetnictví", "Majetek").pickRow("doklady", index).click("Detail").click("Opravit");
    user_.page("Účetní nastavení").pick("zpodp", accountingMethod);
    user_.pick("typodp", periods);
    // The years can be typed only when the chosen method and periods leave the field enabled.
    if (user_.isEnabled("roky"))
        user_.type("roky", "5").press("TAB");
    user_.page("Daňové nastavení").pick("danzp", taxMethod).type("dansk", "2").press("TAB");
    user_.pick("danupl", "V plné výši");
    user_.click("Uložit").click("Skončit");
}

DocumentNumber AssetDesk::accountingDocument(Date date) const {
    const Unit journal = books_.unit("UD");
    // The number is read from the inserted record, so the caller gets the key the header was
    // stored under.
    return openHeaders(journal).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, date}},
                                       WriteContext(journal))[sypohb::doklad];
}

User& AssetDesk::onCard(const QString& account, int index) const {
    user_.type("ucetno", account).press("TAB");
    user_.type("smodul", "MA").press("TAB").type("sjedn", "01").press("TAB");
    user_.type("scislodokl", card(index)[ucmevi::cislodokl].toString(0)).press("TAB");
    return user_;
}

void AssetDesk::depreciateMonth(const QString& end, const QString& counting) const {
    user_.choose("Účetnictví", "Účetní odpisy majetku…");
    user_.type("udjednno", "01").press("TAB").type("dphdat", end).press("TAB");
    // Without a counting, the window's own preselection stands.
    if (!counting.isEmpty())
        user_.click(counting);
    user_.click("Provést").sees("Akce je dokončena").click("OK");
}

void AssetDesk::depreciateTaxYear(const QString& end) const {
    user_.choose("Účetnictví", "Daňové odpisy majetku…").type("dphdat", end).press("TAB");
    user_.click("Provést").sees("Akce je dokončena").click("OK");
}

} // namespace tavelorn
