// The partner card's save and close against what others write meanwhile, and the look-ups that a stored
// partner's card does not make.

#include "core/writes/guarded_transaction.h"
#include "documents/module.h"
#include "documents/registers/partner_register.h"
#include "handles/obprtn.h"
#include "partners/module.h"
#include "platform/formula/registry.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

void registerPartnerCard(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

struct PartnerCardSave : EditorsTest {
    PartnerCardSave() : EditorsTest(registerPartnerCard) {
        partners.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, "ALFA"},
                         {obprtn::nazev, "Alfa"},
                         {obprtn::ico, "11111111"},
                         {obprtn::odberatel, true},
                         {obprtn::okodp, "TUZ"},
                         {obprtn::opohled, 500}});
    }
    User& openCard() {
        return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
            .pick("polozky", "ALFA")
            .click("Partner");
    }
    Cursor partner() {
        Cursor row = openTable(obprtn::table, "partner");
        EXPECT_TRUE(row.seek("01", "ALFA"));
        return row;
    }

    Cursor partners = openTable(obprtn::table, "partner");
};

// While the card is open an invoice of another user raises the partner's turnover from 500 to 1 710 and pays
// 300 of it. The card's save of a changed note keeps what the invoice and the payment wrote: turnover 1 710,
// paid 300, and the new note.
TEST_F(PartnerCardSave, TheSaveKeepsTheBalanceThatOthersPostedMeanwhile) {
    openCard().type("komentar", "Platí včas.");
    {
        Cursor row = partner();
        GuardedTransaction transaction(row.database());
        row.update({{obprtn::opohled, 1710}, {obprtn::oplneni, 300}});
        transaction.commit();
    }
    user.click("Uložit");
    Cursor row = partner();
    EXPECT_EQ(row[obprtn::komentar], "Platí včas.");
    EXPECT_EQ(row[obprtn::opohled], 1710);
    EXPECT_EQ(row[obprtn::oplneni], 300);
}

// The register of retired partners is offered by company number only to a new card: a stored partner's number
// typed again is taken without a question. Declining to leave an edited card keeps it open with what was
// typed.
TEST_F(PartnerCardSave, AStoredPartnersCardAsksNothingOfTheRegisterAndStaysOpenWhenAsked) {
    retiredPartners().insert(
        {{obprtn::kod, "OMEGA"}, {obprtn::nazev, "Omega a.s."}, {obprtn::ico, "87654321"}});
    openCard().type("ico", "87654321").press("TAB");
    EXPECT_FALSE(user.isAsked("dříve vyřazen"));
    EXPECT_EQ(user.text("kod"), "ALFA");
    EXPECT_EQ(user.text("nazev"), "Alfa");
    const QString title = user.title();
    EXPECT_EQ(title, "Doklad : 01ALFA");
    user.click("Skončit").sees("bez uložení").click("Zrušit");
    EXPECT_EQ(user.title(), title);
    EXPECT_EQ(user.text("ico"), "87654321");
    user.click("Uložit");
    EXPECT_EQ(partner()[obprtn::ico], "87654321");
}

// A new card without a code is refused with the code's own message, and nothing is written.
TEST_F(PartnerCardSave, ANewPartnerWithoutACodeIsRefused) {
    user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů").click("Nový partner");
    EXPECT_EQ(user.title(), "Doklad : OB01");
    user.type("nazev", "Bez kódu").page("Odběratel").check("odberatel").pick("okodp", "TUZ");
    user.click("Uložit").sees("XXCISL 8").click("OK");
    EXPECT_EQ(user.title(), "Doklad : OB01") << "the card stays open";
    EXPECT_EQ(user.text("nazev"), "Bez kódu");
    Cursor all = openTable(obprtn::table, "partner");
    EXPECT_EQ(all.all().records().size(), 1u);
    user.click("Skončit").sees("bez uložení").click("OK");
}

} // namespace
} // namespace tavelorn
