/*
 * Drives the dialogs for a partner's contacts, addresses, competitors and files over an open card
 * of partner ALFA in unit 01, then reads the tables to see what was stored. A row reaches its
 * dialog in one of two ways. Through the card's side list, the dialog's "Ulož" hands the row back
 * to the card, and "Uložit" of the card writes it. Through addTo, the dialog works on a cursor the
 * test gives it and its own "Ulož" is enough. Either way a card must be open first, since the
 * dialog is created from its window and takes the partner from it.
 */
#include "core/access/secrets.h"
#include "core/writes/write_context.h"
#include "handles/obadre.h"
#include "handles/obdocs.h"
#include "handles/obkont.h"
#include "handles/obobor.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "handles/szkcis.h"
#include "handles/szkonk.h"
#include "partners/competitor_detail.h"
#include "partners/contact_details.h"
#include "partners/contact_password.h"
#include "partners/module.h"
#include "partners/partner_documents.h"
#include "support/editors_test.h"
#include "support/sealed_secret.h"

namespace tavelorn {
namespace {

struct PartnerDetails : EditorsTest {
    PartnerDetails() : EditorsTest(registerPartners) {
        partner.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}});
    }

    // The two links tie the list's rows to the card's partner by unit and code. They use the
    // contact's handles for addresses too, so a table passed here needs the same two link fields.
    User& openList(TableStem table, const QString& dialog) {
        return openCard(partner, [=]() -> Layout {
            return sideList("seznam", openTable(table, "partner"))
                .linked(obkont::prno, obprtn::jednno)
                .linked(obkont::prkod, obprtn::kod)
                .editedIn(dialog);
        });
    }
    /// Opens a dialog for a new row of any table, as the overviews of a partner do.
    template <class Dialog>
    User& addTo(const Cursor& rows, const Value& extra = {}) {
        // The window "karta" is looked up by name, so openCard or openList must come first. The
        // true asks for a new row, and extra carries a value for it, such as the name of the
        // contact a file belongs to.
        return user.start([&] {
            Window::named("karta")
                ->createDetail<Dialog>("detail", DetailCall{rows.twin(), true, extra})
                ->show();
        });
    }

    Cursor partner = openTable(obprtn::table);
    Cursor contacts = openTable(obkont::table, "partner");
};

TEST_F(PartnerDetails, AContactsPasswordIsStoredSealedAndReadBack) {
    // Padded to the greatest length allowed, with letters outside ASCII at the start, so a stored
    // form that cuts or recodes the password would show.
    const QString password = QString("Žluť ").leftJustified(longestContactPassword, u'x');
    openList(obkont::table, "obkontdet").click("seznam.novy").pick("typ", "KONTAKT").type("kontakt", "Novák");
    user.type("userid", "novak").type("heslo", password);
    // The second contact has neither type nor password. Its empty type lets the seek below tell it
    // from the first, and its password must stay empty instead of becoming a sealed empty text.
    user.click("Ulož").click("seznam.novy").type("kontakt", "Bez hesla").click("Ulož");
    user.click("Uložit");

    ASSERT_TRUE(contacts.seek("01", "ALFA", "KONTAKT"));
    const QString stored = contacts[obkont::heslo];
    expectGivesNothingAway(stored, password);
    EXPECT_EQ(unsealPassword(stored), password);
    EXPECT_NE(sealPassword(password), stored) << "equal passwords cannot be told";
    ASSERT_TRUE(contacts.seek("01", "ALFA", ""));
    EXPECT_EQ(contacts[obkont::heslo], "");
}

TEST_F(PartnerDetails, APlainPasswordIsSealedByTheNextSaveAndAnUnreadableOneIsKept) {
    // Three characters short, the sealed text can no longer be opened, but it must be reported as
    // damaged and not be taken for a plain password like the one of contact A.
    const QString damaged = sealPassword("jiné").chopped(3);
    for (const auto& [name, stored] : {std::pair<QString, QString>{"A", "tajné"}, {"B", damaged}})
        contacts.insert({{obkont::prno, "01"},
                         {obkont::prkod, "ALFA"},
                         {obkont::kontakt, name},
                         {obkont::heslo, stored}});
    // Nothing is typed for A: opening the contact and pressing "Ulož" must be enough to seal its
    // plain password.
    openList(obkont::table, "obkontdet").pickRow("seznam.radky", 0).click("seznam.oprav").click("Ulož");
    // One that cannot be opened is named, and stays as it is stored when no other is typed.
    user.pickRow("seznam.radky", 1)
        .click("seznam.oprav")
        .sees("Heslo kontaktu (OBKONT.HESLO) nelze otevřít")
        .click("OK");
    // The box is empty because the password could not be read. Saving it untouched must not be
    // taken as a wish to clear the password, or the stored text would be lost.
    EXPECT_EQ(user.text("heslo"), "");
    user.click("Ulož").click("Uložit");

    const std::vector<Record> saved = contacts.all().records();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(isSealed(saved[0][obkont::heslo]));
    EXPECT_EQ(unsealPassword(saved[0][obkont::heslo]), "tajné");
    EXPECT_EQ(saved[1][obkont::heslo], damaged);
}

TEST_F(PartnerDetails, AContactHidesWhatItsTableLacks) {
    std::vector<FieldDefinition> fields;
    // The definitions are copied from the real contact table, so the scratch table differs from it
    // just by the fields left out.
    for (const FieldHandle field :
         std::initializer_list<FieldHandle>{obkont::prno, obkont::prkod, obkont::kontakt})
        fields.push_back(contacts.record().definition(field));
    const Cursor older = makeScratchTable(fields);
    // This list is not used for the new row; it opens the card that addTo needs, while the dialog
    // writes to the scratch table.
    openList(obkont::table, "obkontdet");
    addTo<obkontdet>(older);
    for (const char* box : {"jiny", "userid", "heslo"})
        EXPECT_FALSE(user.isVisible(box)) << box;
    user.type("kontakt", "Novák").click("Ulož");
    // No list links this row, so the dialog itself must have filled in the partner's code.
    EXPECT_EQ(older[obkont::prkod], "ALFA");
}

TEST_F(PartnerDetails, AContactWithoutAnotherConnectionHidesThatBoxAlone) {
    // The login fields are kept here and only the other connection is left out, which shows that
    // the boxes are hidden separately.
    std::vector<FieldDefinition> fields;
    for (const FieldHandle field : std::initializer_list<FieldHandle>{
             obkont::prno, obkont::prkod, obkont::kontakt, obkont::userid, obkont::heslo})
        fields.push_back(contacts.record().definition(field));
    const Cursor older = makeScratchTable(fields);
    openList(obkont::table, "obkontdet");
    addTo<obkontdet>(older);
    EXPECT_FALSE(user.isVisible("jiny"));
    EXPECT_TRUE(user.isVisible("userid"));
    EXPECT_TRUE(user.isVisible("heslo"));
    user.type("kontakt", "Novák").type("userid", "novak").click("Ulož");
    EXPECT_EQ(older[obkont::userid], "novak");
    // Joining the two link fields checks unit 01 and code ALFA at once.
    EXPECT_EQ(older[obkont::prno] + older[obkont::prkod], "01ALFA");
}

TEST_F(PartnerDetails, AnAddressIsSavedWithTheCard) {
    openList(obadre::table, "obadrdet").click("seznam.novy").type("nazev", "Sklad").type("mesto", "Brno");
    // The first "Ulož" keeps Brno in the card. The second opening types Praha but leaves by
    // "Skonči", so the card's save must still write Brno.
    user.click("Ulož").click("seznam.oprav").type("mesto", "Praha").click("Skonči").click("Uložit");
    Cursor addresses = openTable(obadre::table, "partner");
    ASSERT_TRUE(addresses.seek("01", "ALFA"));
    EXPECT_EQ(addresses[obadre::mesto], "Brno");
}

TEST_F(PartnerDetails, ACompetitorsLineOfBusinessIsFreeTextUntilThereIsAList) {
    openTable(szkcis::table).insert({{szkcis::kod, "K1"}, {szkcis::vyrobil, "Beta"}});
    // With a group code on the partner, the competitor's record is stored under P0001 and not
    // under ALFA. The document test below sets no group, and there prkod is ALFA.
    partner.update({{obprtn::kodskup, "P0001"}});
    const Cursor competitors = openTable(szkonk::table);
    openCard(partner, [] { return Layout(); });

    addTo<szkonkdet>(competitors).type("typ", "K1").type("obor", "Pekárny");
    user.click("Ulož");
    EXPECT_EQ(competitors[szkonk::obor], "Pekárny");
    EXPECT_EQ(competitors[szkonk::prkod], "P0001");

    // One row in the table of lines of business is enough to turn the box into a choice, seen by
    // the next dialog opened.
    openTable(obobor::table).insert({{obobor::obor, "STAVBY"}});
    addTo<szkonkdet>(competitors).pick("obor", "STAVBY").click("Ulož");
    EXPECT_EQ(competitors[szkonk::obor], "STAVBY");
}

// The dialog offers the documents of the record's own partner, and the choice leaves that partner as it is.
TEST_F(PartnerDetails, ACompetitorsRecordIsTiedToADocumentOfItsPartner) {
    Cursor headers = openTable(sypohb::table);
    WriteContext asStored;
    asStored.servisni_stav = true;
    // Both documents are in unit 01, so the partner is what must keep number 2 from being offered
    // to ALFA.
    for (const auto& [number, visible, code] :
         {std::tuple{"FV0126000001", 1, "ALFA"}, {"FV0126000002", 2, "BETA"}})
        headers.insert({{sypohb::doklad, DocumentNumber(QString(number))},
                        {sypohb::cislodokl, Decimal(visible)},
                        {sypohb::prno, QString("01")},
                        {sypohb::prkod, QString(code)}},
                       asStored);
    const Cursor competitors = openTable(szkonk::table);
    openCard(partner, [] { return Layout(); });

    addTo<szkonkdet>(competitors).pick("dmodul", "FV");
    // Choosing the module fills in the unit, so the visible number is all that is left to type.
    EXPECT_EQ(user.text("djednno"), "01");
    user.type("dcislodokl", "2").press("TAB");
    EXPECT_EQ(user.focus(), "dcislodokl") << "the document of another partner is not offered";
    // Escape gives up the refused number first. Then the visible number 1 is resolved to the whole
    // document number FV0126000001, which is what the record stores.
    user.press("ESCAPE").type("dcislodokl", "1").press("TAB").click("Ulož");
    EXPECT_EQ(competitors[szkonk::doklad], DocumentNumber(QString("FV0126000001")));
    EXPECT_EQ(competitors[szkonk::prkod], "ALFA");
}

TEST_F(PartnerDetails, AFileOfAContactIsKeptWithItsPartnerUnderAnIdOfItsOwn) {
    Cursor files = openTable(obdocs::table, "partner");
    openCard(partner, [] { return Layout(); });
    addTo<obdocsdet>(files, "Jan Novák").type("kategorie", "Smlouvy").type("cesta", "/data/smlouva.pdf");
    user.type("nazev", "Rámcová smlouva").click("Ulož");
    // Without the extra value the file gets no contact and belongs to the partner as a whole.
    addTo<obdocsdet>(files).type("nazev", "Katalog").click("Ulož");

    const std::vector<Record> saved = files.all().records();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0][obdocs::prkod], "ALFA");
    EXPECT_EQ(saved[0][obdocs::kontakt], "Jan Novák");
    EXPECT_EQ(saved[1][obdocs::kontakt], "") << "the partner's own";
    const QString id = saved[0][obdocs::id];
    // The id is an underscore and nine more characters.
    EXPECT_TRUE(id.startsWith('_') && id.size() == 10) << id.toStdString();
    EXPECT_NE(saved[1][obdocs::id], id);

    // The dialog edits the row the cursor stands on, so the seek comes first. addTo cannot serve
    // here, as it asks for a new row; the false asks for the existing one.
    files.seek("01", "ALFA");
    user.start([&] {
        Window::named("karta")->createDetail<obdocsdet>("detail", DetailCall{files.twin(), false})->show();
    });
    user.type("nazev", "Smlouva 2026").click("Ulož");
    // The edit went through a twin, so the row is read again before it is compared. The new name
    // must be there and the id unchanged.
    files.refresh();
    EXPECT_EQ(files[obdocs::id], id);
    EXPECT_EQ(files[obdocs::nazev], "Smlouva 2026");
}

} // namespace
} // namespace tavelorn
