// The dialog of a competitor's equipment on the partner overview, which writes straight into the shared
// table: the firm's check that may stop its save, the row's number, and its time of change.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/obobor.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szkcis.h"
#include "handles/szkonk.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class CompetitorDialogRows : public testing::Test {
protected:
    CompetitorDialogRows() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}});
        Cursor catalogue = Unit(session().firm(), "SZ", "01").open(szkcis::table);
        for (const char* type : {"K1", "K2"})
            catalogue.insert({{szkcis::kod, type}, {szkcis::vyrobil, "Beta"}});
        for (const char* right : {"INS", "EDIT", "DEL"})
            shell.set(right, true, {.module = "SZ", .list = "CISL", .unit = "01"});
        registry().valueRoutine("OVERKONK", [this](QString owner) {
            asked << owner;
            return allowed;
        });
    }

    Cursor competitors() const { return Unit(session().firm(), "SZ", "01").open(szkonk::table, "nrrec"); }

    /// The partner overview on KOVO, at the page of its devices and competitors.
    User& onKovo() { return on("kovo"); }
    User& on(const QString& name) {
        user.choose("Číselníky", "Obchodní", "Přehled partnerů se servisem");
        user.type("hledej.nazev.hodnota", name).press("ENTER").pickRow("hledej.nazev.seznam", 0);
        return user.page("Zařízení");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    QStringList asked;
    bool allowed = false;
};

// Worked by hand: KONTRAKCE of the module SZ and the list KONK names OVERKONK. Its false keeps the dialog
// open with K1 typed and writes nothing; its true lets the row be written. It is asked with the name of the
// overview window.
TEST_F(CompetitorDialogRows, TheFirmsCheckOfTheListMayStopTheSave) {
    shell.set("KONTRAKCE", QString("OVERKONK"), {.module = "SZ", .list = "KONK", .unit = "01"});
    onKovo().click("info.szcisl.plus").type("typ", "K1").click("Ulož");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked[0].trimmed().isEmpty());
    EXPECT_EQ(user.title(), "Konkurence");
    EXPECT_EQ(user.text("typ"), "K1");
    EXPECT_FALSE(competitors().top());

    allowed = true;
    user.click("Ulož");
    EXPECT_NE(user.title(), "Konkurence");
    Cursor written = competitors();
    ASSERT_TRUE(written.top());
    EXPECT_EQ(written[szkonk::typ], "K1");
    EXPECT_EQ(written[szkonk::prkod], "KOVO");
}

// Worked by hand: the shared table holds 41 rows of other partners; the new row is the 42nd and its number
// is 42, not the -42 of a working copy. Its time of change is now, to the second. Edited, it keeps 42.
TEST_F(CompetitorDialogRows, ANewRowTakesItsRowNumberAndTheTimeOfItsSave) {
    Cursor others = competitors();
    int rows = int(others.all().count());
    for (; rows < 41; ++rows)
        others.insert({{szkonk::prno, "01"}, {szkonk::prkod, "JINY"}, {szkonk::typ, "K2"}});
    const DateTime before = Clock::now();
    onKovo().click("info.szcisl.plus").type("typ", "K1").click("Ulož");
    const DateTime after = Clock::now();
    Record added;
    for (const Record& row : competitors().all())
        if (row[szkonk::prkod] == u"KOVO")
            added = row;
    ASSERT_EQ(added[szkonk::typ], "K1");
    EXPECT_EQ(added[szkonk::nrrec], 42);
    EXPECT_LE(added[szkonk::datopra], after);
    EXPECT_GE(added[szkonk::datopra] + 1, before) << "to the second";

    user.pickRow("info.szcisl.konkur", 0).click("info.szcisl.edit").retype("typ", "K2").click("Ulož");
    Cursor edited = competitors();
    ASSERT_TRUE(edited.seek(42));
    EXPECT_EQ(edited[szkonk::typ], "K2");
    EXPECT_EQ(edited[szkonk::prkod], "KOVO");
}

// Worked by hand: NOVAK of the partner set 01 belongs to the group SKUPINA. Its new record goes under SKUPINA
// and the partner set of the first invoicing unit: FV00, whose set is 02, before FV01 of set 05. With no
// invoicing unit at all the set stays empty.
TEST_F(CompetitorDialogRows, AGroupMembersRecordGoesUnderTheGroupAndTheInvoicingPartnerSet) {
    books->addPartner("NOVAK", {{obprtn::nazev, "Novák"}, {obprtn::kodskup, "SKUPINA"}});
    books->addUnit("FV", "00", "Nultá řada");
    Cursor units = openTable(syjedn::table);
    for (const Record& unit : units.all())
        if (unit[syjedn::modul] == u"FV")
            units.update({{syjedn::prno, unit[syjedn::jednno] == u"00" ? "02" : "05"}});
    for (const bool invoicing : {true, false}) {
        SCOPED_TRACE(invoicing);
        if (!invoicing)
            for (const Record& unit : units.all())
                if (unit[syjedn::modul] == u"FV")
                    units.remove();
        on("novak").click("info.szcisl.plus").type("typ", "K1").click("Ulož");
        Record added;
        for (const Record& row : competitors().all())
            added = row;
        EXPECT_EQ(added[szkonk::prkod], "SKUPINA");
        EXPECT_EQ(added[szkonk::prno], invoicing ? "02" : "");
        user.closeWindow();
        for (Cursor rows = competitors(); rows.top();)
            rows.remove();
    }
}

// A table of records without the field of business shows no field of business in the dialog; one with it
// does.
TEST_F(CompetitorDialogRows, TheFieldOfBusinessIsThereOnlyWhereTheTableHasIt) {
    onKovo().click("info.szcisl.plus");
    EXPECT_TRUE(user.isVisible("obor"));
    user.closeWindow();
    user.closeWindow();
    Database& firm = session().firm();
    TableDefinition table = firm.definition("SZKONK01");
    std::erase_if(table.fields, [](const FieldDefinition& field) { return field.name == u"OBOR"; });
    firm.alter(table);
    onKovo().click("info.szcisl.plus");
    EXPECT_EQ(user.title(), "Konkurence");
    EXPECT_FALSE(user.isVisible("obor"));
}

// A table whose time of change is a date takes today's date at the save.
TEST_F(CompetitorDialogRows, TheStampIsADateWhereTheTableKeepsADate) {
    Database& firm = session().firm();
    TableDefinition table = firm.definition("SZKONK01");
    std::erase_if(table.fields, [](const FieldDefinition& field) { return field.name == u"DATOPRA"; });
    table.fields.push_back(FieldDefinition::parse("DATOPRA", "D"));
    firm.alter(table);
    const Date today = Clock::today();
    onKovo().click("info.szcisl.plus").type("typ", "K1").click("Ulož");
    EXPECT_NE(user.title(), "Konkurence");
    Cursor written = competitors();
    ASSERT_TRUE(written.top());
    EXPECT_EQ(written[szkonk::prkod], "KOVO");
    EXPECT_EQ(written[szkonk::datopra], DateTime(today)) << "the date alone, no time";
}

// A table without a time of change is written with no stamp at all: the new record is there whole.
TEST_F(CompetitorDialogRows, ATableWithoutAStampTakesItsRowsWithoutOne) {
    Database& firm = session().firm();
    TableDefinition table = firm.definition("SZKONK01");
    std::erase_if(table.fields, [](const FieldDefinition& field) { return field.name == u"DATOPRA"; });
    firm.alter(table);
    onKovo().click("info.szcisl.plus").type("typ", "K2").click("Ulož");
    EXPECT_NE(user.title(), "Konkurence");
    Cursor written = competitors();
    ASSERT_TRUE(written.top());
    EXPECT_EQ(written[szkonk::typ], "K2");
    EXPECT_EQ(written[szkonk::prkod], "KOVO");
}

// Worked by hand: KOVOMAT's invoice passes the dialog's document filter of KOVO, since "KOVOMAT" begins with
// "KOVO"; chosen as the related document it ties the record to that invoice and leaves its partner KOVO.
// KOVOMAT is named so that the search for "kovo" still finds KOVO first.
TEST_F(CompetitorDialogRows, TheRelatedDocumentLeavesTheRecordsPartner) {
    books->addItem("KAV200");
    books->addPartner("KOVOMAT", {{obprtn::nazev, "Matice Brno"}});
    const DocumentNumber invoice = books->write("FV", {{"KAV200", 1, 1000}}, {.partner = "KOVOMAT"});
    const QString number = books->header(invoice)[sypohb::cislodokl].toString(0);
    onKovo().click("info.szcisl.plus").pick("dmodul", "FV").type("dcislodokl", number).press("TAB");
    ASSERT_EQ(user.text("doklad"), invoice.text());
    EXPECT_EQ(user.text("prkod"), "KOVO");
    user.type("typ", "K1").click("Ulož");
    EXPECT_NE(user.title(), "Konkurence");
    Cursor written = competitors();
    ASSERT_TRUE(written.top());
    EXPECT_EQ(written[szkonk::prkod], "KOVO");
    EXPECT_EQ(written[szkonk::doklad], invoice);
}

// An empty list of fields of business takes whatever the user types; a filled one offers its codes, of which
// the one chosen is stored.
TEST_F(CompetitorDialogRows, AnEmptyListOfFieldsOfBusinessTakesAnyText) {
    const Unit partners(session().firm(), "OB", "01");
    for (Cursor fields = partners.open(obobor::table); fields.top();)
        fields.remove();
    onKovo().click("info.szcisl.plus").type("obor", "Pekárna").type("typ", "K1").click("Ulož");
    EXPECT_NE(user.title(), "Konkurence");
    Record added;
    for (const Record& row : competitors().all())
        added = row;
    EXPECT_EQ(added[szkonk::obor].trimmed(), "Pekárna");

    Cursor fields = partners.open(obobor::table);
    fields.insert({{obobor::obor, "STROJ"}, {obobor::popis, "Strojírenství"}});
    fields.insert({{obobor::obor, "POTR"}, {obobor::popis, "Potraviny"}});
    user.click("info.szcisl.plus");
    user.pick("obor", "POTR");
    user.type("typ", "K2").click("Ulož");
    EXPECT_NE(user.title(), "Konkurence");
    for (const Record& row : competitors().all())
        added = row;
    EXPECT_EQ(added[szkonk::typ], "K2");
    EXPECT_EQ(added[szkonk::obor].trimmed(), "POTR");
}

} // namespace
} // namespace tavelorn
