// The bulk e-mail window over rows that a caller prepared, with partners' contacts of several types.

#include "handles/obkont.h"
#include "handles/syfdef.h"
#include "handles/syfpol.h"
#include "mail_test_firm.h"
#include "output/mail/bulk_mail_window.h"
#include "platform/files/files.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/bookkeeper.h"
#include "support/row_colours.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// ALFA's contacts: Adam (E2), Zora and Bára (E1), Cyril (E1, cancelled); BETA's Eva (E1); GAMA's Jan (E3).
/// Rows 1 ALFA, 2 BETA, 3 GAMA.
class BulkMailEdges : public testing::Test {
protected:
    BulkMailEdges() {
        shell.logIn();
        books.emplace(session().firm());
        prepareMailingFirm(*books, true);
        sendMailThrough(peer);
        addMailContacts(*books);
        rows_ = partnerRows({{"ALFA", "1"}, {"BETA", "2"}, {"GAMA", "3"}});
        alias_.emplace("doklady", *rows_);
    }

    QString file(const QString& name) const { return shell.path() + "/" + name; }

    void open(const QString& types, const QString& attachments = {}) {
        user.start([&] {
            SESTEF("doklady", types, "", "[Doklady ] + ALLTRIM(CISLO)", "[Doklad ] + ALLTRIM(CISLO)",
                   attachments, true, true, "", "", "");
        });
        ASSERT_EQ(user.title(), "Odesílání emailu");
    }

    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    std::optional<Cursor> rows_;
    std::optional<Alias> alias_;
};

// No types listed: every contact of the partner with an address, not cancelled, by type and then by name.
TEST_F(BulkMailEdges, WithoutTypesEveryContactGivesItsAddressAndTheWindowBearsItsControls) {
    open("");
    EXPECT_EQ(user.column("seznam", "Adresa"),
              QStringList({"bara@alfa.cz;zora@alfa.cz;sklad@alfa.cz", "eva@beta.cz", "jan@gama.cz"}));
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"✓", "✓", "✓"}));
    EXPECT_THAT(user.headers("seznam"), testing::ElementsAre("Výběr", "Adresa"));
    const std::pair<const char*, const char*> captions[]{
        {"Skončit", "Skončit"},       {"Vybrat", "Vybrat"}, {"Vybrat vše", "Vybrat vše"},
        {"Zruš výběr", "Zruš výběr"}, {"Poslat", "Poslat"}, {"skup", "Seskupit emaily"}};
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(user.text(control).remove('&'), caption) << control;
    EXPECT_TRUE(user.isChecked("skup"));
    user.click("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odesílání emailu")));
}

// Ticking all or none keeps the row the user stands on; all ticks also a row without an address.
TEST_F(BulkMailEdges, TickingAllOrNoneKeepsTheCurrentRow) {
    open("E1");
    EXPECT_EQ(user.column("seznam", "Adresa"), QStringList({"bara@alfa.cz;zora@alfa.cz", "eva@beta.cz", ""}));
    user.clickCell("seznam", 1, "Adresa").click("Zruš výběr");
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"", "", ""}));
    EXPECT_EQ(user.currentRow("seznam"), 1);
    user.click("Vybrat vše");
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"✓", "✓", "✓"}));
    EXPECT_EQ(user.currentRow("seznam"), 1);
    user.click("Skončit");
}

// The attachment formula gives a list of files: each of them goes with the row's mail, under the row's
// subject.
TEST_F(BulkMailEdges, TheAttachmentFormulaGivesAListOfFiles) {
    writeText("a.txt", "a");
    writeText("b.txt", "b");
    const Scope lent{{"prilohy", file("a.txt") + ";" + file("b.txt")}};
    open("E1", "m.prilohy");
    user.click("Zruš výběr").clickCell("seznam", 1, "Výběr").check("skup", false).click("Poslat");
    ASSERT_EQ(peer.received().size(), 1u);
    const ReceivedMail mail = peer.received()[0];
    EXPECT_EQ(mail.recipients, QStringList{"eva@beta.cz"});
    EXPECT_EQ(mail.header("Subject"), "Doklady 2");
    EXPECT_EQ(QString::fromUtf8(mail.part("text/plain")), "Doklad 2");
    EXPECT_EQ(mail.attachmentNames(), QStringList({"a.txt", "b.txt"}));
}

// Rows that carry the partner's unit take the contacts of that unit; the others those of the current one
// (01).
TEST_F(BulkMailEdges, ARowsOwnPartnerUnitChoosesWhoseContactsGiveTheAddress) {
    books->unit("FV")
        .open(obkont::table)
        .insert({{obkont::prno, "02"},
                 {obkont::prkod, "ALFA"},
                 {obkont::typ, "E1"},
                 {obkont::kontakt, "Dana"},
                 {obkont::email, "dana@alfa2.cz"}});
    Cursor rows = makeScratchTable({{.name = "PRKOD", .type = FieldType::Text, .width = 10},
                                    {.name = "PRNO", .type = FieldType::Text, .width = 2},
                                    {.name = "CISLO", .type = FieldType::Text, .width = 4}});
    for (const auto& [unit, number] : {std::pair{"02", "1"}, {"01", "2"}})
        rows.insert({{Field<QString>("PRKOD"), QString("ALFA")},
                     {Field<QString>("PRNO"), QString(unit)},
                     {Field<QString>("CISLO"), QString(number)}});
    const Alias withUnits("sjednotkou", rows);
    user.start([] { SESTEF("sjednotkou", "E1", "", "", "", "", true, true, "", "", ""); });
    ASSERT_EQ(user.title(), "Odesílání emailu");
    EXPECT_EQ(user.column("seznam", "Adresa"), QStringList({"dana@alfa2.cz", "bara@alfa.cz;zora@alfa.cz"}));
    user.click("Skončit");

    open("E1");
    EXPECT_EQ(user.column("seznam", "Adresa").value(0), "bara@alfa.cz;zora@alfa.cz")
        << "without a unit of its own";
    user.click("Skončit");
}

// Beside the addresses stand the columns of the view that are switched on, whose definition names no related
// table, whose field the rows have and whose access formula holds, each under its caption and only shown.
// Hand working: of CISLO (shown), EMAILKONT defined over "@", EMAILVYB switched off, PRKOD with access ".F."
// and NENI (no such field), each but the last a field of the rows, the grid has Výběr, Adresa and Číslo
// dokladu with 1, 2, 3.
TEST_F(BulkMailEdges, TheViewsColumnsThatTheRowsCanShowStandBesideTheAddresses) {
    openTable(syfdef::table).insert({{syfdef::zobrazeni, "ZKEF0001"}, {syfdef::soubor, "EF"}});
    Cursor columns = openTable(syfpol::table);
    const auto column = [&](int position, const QString& code, const QString& caption, const Changes& more) {
        columns.insert(columns.newRecord()
                           .set({{syfpol::zobrazeni, "ZKEF0001"},
                                 {syfpol::poradi, position},
                                 {syfpol::systpole, code},
                                 {syfpol::popis, caption},
                                 {syfpol::zobraz, true}})
                           .set(more));
    };
    column(1, "CISLO", "Číslo dokladu", {});
    column(2, "EMAILKONT", "Vztah", {{syfpol::definice, "@.NAZEV"}});
    column(3, "EMAILVYB", "Vypnutý", {{syfpol::zobraz, false}});
    column(4, "PRKOD", "Zakázaný", {{syfpol::pristup, ".F."}});
    column(5, "NENI", "Chybí", {});
    user.start([&] {
        SESTEF("doklady", "", "ZKEF0001", "[Doklady ] + ALLTRIM(CISLO)", "[Doklad ] + ALLTRIM(CISLO)", "",
               true, true, "", "", "");
    });
    ASSERT_EQ(user.title(), "Odesílání emailu");
    EXPECT_THAT(user.headers("seznam"), testing::ElementsAre("Výběr", "Adresa", "Číslo dokladu"));
    EXPECT_EQ(user.column("seznam", "Číslo dokladu"), QStringList({"1", "2", "3"}));
    user.clickCell("seznam", 0, "Číslo dokladu").type("9\t");
    EXPECT_EQ(user.column("seznam", "Číslo dokladu")[0], "1") << "shown only";
    user.click("Skončit");
}

// A ticked row is written in RGB(128, 128, 255), one not ticked in the grids' ordinary dark text, the black
// of this system's grids.
TEST_F(BulkMailEdges, TickedRowsAreWrittenInTheirOwnColour) {
    open("");
    EXPECT_EQ(rowInks("seznam", 1).at(1), "#8080ff");
    user.click("Zruš výběr");
    const QString plain = rowInks("seznam", 1).at(1);
    EXPECT_NE(plain, "#8080ff");
    ASSERT_EQ(plain.size(), 7);
    for (const int at : {1, 3, 5})
        EXPECT_LT(plain.mid(at, 2).toInt(nullptr, 16), 64) << plain.toStdString();
    user.click("Skončit");
}

// Over an alias that is not open there is no window.
TEST_F(BulkMailEdges, NoWindowIsMadeOverAnAliasThatIsNotOpen) {
    user.start([] { SESTEF("nikde", "", "", "", "", "", true, true, "", "", ""); });
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odesílání emailu")));
}

} // namespace
} // namespace tavelorn
