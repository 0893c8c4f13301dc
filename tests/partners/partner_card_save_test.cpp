// The partner card's save and close against what others write meanwhile, and the look-ups that a stored
// partner's card does not make.

#include "core/writes/guarded_transaction.h"
#include "documents/registers/partner_register.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "partner_card_modules.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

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
    EXPECT_EQ(user.text("ico"), "0087654321");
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

// The card lists ALFA's contacts Jan (telephone 111) and Eva (telephone 222) when another user, writing
// straight into the table as the customer overview does, gives Eva the telephone 999 and adds Petr. The card
// changes only Jan's position to "ředitel" and adds Ota. Its save writes those two and leaves the rest as the
// other wrote it: Jan ředitel 111, Eva 999, Petr, Ota; nothing cancelled.
TEST_F(PartnerCardSave, TheContactsSaveLeavesWhatOthersWroteMeanwhileToOtherRows) {
    firm.set("DALKONT", true, {"OB"});
    Cursor contacts = openTable(obkont::table, "partner");
    for (const auto& [name, telephone] : {std::pair{"Jan", "111"}, {"Eva", "222"}})
        contacts.insert({{obkont::prno, "01"},
                         {obkont::prkod, "ALFA"},
                         {obkont::typ, "KONTAKT"},
                         {obkont::kontakt, name},
                         {obkont::telefon, telephone}});
    openCard().page("Kontakty");
    {
        Cursor other = openTable(obkont::table);
        GuardedTransaction transaction(other.database());
        ASSERT_TRUE(other.locate([](const Record& row) { return row[obkont::kontakt] == "Eva"; }));
        other.update({{obkont::telefon, "999"}});
        other.insert({{obkont::prno, "01"},
                      {obkont::prkod, "ALFA"},
                      {obkont::typ, "KONTAKT"},
                      {obkont::kontakt, "Petr"}});
        transaction.commit();
    }
    user.pick("kontakty.radky", "Jan").click("Upravit kontakt").type("funkce", "ředitel").click("Ulož");
    user.click("Nový kontakt").pick("typ", "KONTAKT").type("kontakt", "Ota").click("Ulož");
    user.click("Uložit");

    QStringList stored;
    for (const Record& row : openTable(obkont::table, "partner").startingWith("01", "ALFA").records())
        stored << QString("%1 %2 %3%4")
                      .arg(row[obkont::kontakt], row[obkont::funkce], row[obkont::telefon],
                           row[obkont::zruseno] ? " zrušen" : "")
                      .simplified();
    stored.sort();
    EXPECT_EQ(stored, QStringList({"Eva 999", "Jan ředitel 111", "Ota", "Petr"}));
}

} // namespace
} // namespace tavelorn
