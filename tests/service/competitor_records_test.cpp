// Competitors' equipment at partners as the list of all records keeps it: the related document chosen by its
// module, unit and number, the boxes' widths, and a record that another login holds or removes meanwhile.

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "handles/sypohb.h"
#include "handles/szkcis.h"
#include "handles/szkonk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class CompetitorRecords : public testing::Test {
protected:
    CompetitorRecords() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200");
        books->addPartner("BETAGAMMA1");
        openTable(szkcis::table).insert({{szkcis::kod, QString("K1")}, {szkcis::vyrobil, QString("Beta")}});
    }

    Database& firm() const { return session().firm(); }
    Cursor records() const { return firm().open("SZKONK01", "nrrec"); }
    User& openRecords() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Konkurence u partnerů");
    }
    void addRecord(const QString& partner) {
        records().insert({{szkonk::prno, QString("01")}, {szkonk::prkod, partner}, {szkonk::pocetzar, 1}});
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Without a module neither the unit, the partner filter nor the number can be entered; a module opens them.
TEST_F(CompetitorRecords, TheDocumentBoxesOpenOnlyWithAModule) {
    const auto open = [this](const char* box) { return user.isEnabled(box) && !user.isReadOnly(box); };
    openRecords().click("Nový");
    EXPECT_EQ(user.title(), "Konkurence");
    for (const char* box : {"djednno", "dprkod", "dcislodokl"})
        EXPECT_FALSE(open(box)) << box;
    EXPECT_FALSE(open("doklad")) << "the document number is only shown";
    user.pick("dmodul", "FV");
    for (const char* box : {"djednno", "dprkod", "dcislodokl"})
        EXPECT_TRUE(open(box)) << box;
}

// The partner and the document's partner take ten capitals.
TEST_F(CompetitorRecords, ThePartnerBoxesTakeTenCapitals) {
    openRecords().click("Nový");
    expectBoxesTakeTheirWidths(user, {{"prkod", 10, "betagamma1", "BETAGAMMA1"}});
    user.pick("dmodul", "FV");
    expectBoxesTakeTheirWidths(user, {{"dprkod", 10, "betagamma1", "BETAGAMMA1"}});
}

// A document chosen and then its number emptied: the record is tied to no document and is saved so; neither
// the partner nor the device type is asked for.
TEST_F(CompetitorRecords, AnEmptiedNumberUntiesTheDocumentAndNothingIsRequired) {
    const DocumentNumber invoice = books->write("FV", {{"KAV200", 1, 1000}});
    const QString number = books->header(invoice)[sypohb::cislodokl].toString(0);
    openRecords().click("Nový").pick("dmodul", "FV").type("dcislodokl", number).press("TAB");
    ASSERT_EQ(user.text("doklad"), invoice.text());
    user.type("dcislodokl", "").press("TAB");
    EXPECT_EQ(user.text("doklad"), "");
    user.type("typ", "K1").type("rokinst", "2019").click("Uložit");
    const std::vector<Record> rows = records().all().records();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][szkonk::doklad], DocumentNumber());
    EXPECT_EQ(rows[0][szkonk::typ], "K1");
    EXPECT_EQ(rows[0][szkonk::rokinst], 2019);
}

// A record that another login edits opens only to be seen, and their lock stays.
TEST_F(CompetitorRecords, ARecordThatAnotherLoginEditsIsOnlyShown) {
    addRecord("ALFA");
    const Lock other = holdSessionSign("_JINY001");
    Cursor record = records();
    ASSERT_TRUE(record.top());
    record.update({{szkonk::ajmeno, QString("_JINY001")}});
    openRecords().click("Opravit").sees("upravuje").click("OK");
    EXPECT_EQ(user.title(), "Konkurence");
    for (const char* box : {"prkod", "koment"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    user.closeWindow();
    record.refresh();
    EXPECT_EQ(record[szkonk::ajmeno], "_JINY001");
}

// The record that the editor holds is removed by another login: the save must not pass for done. The user is
// told, or the record is there again with what was typed.
TEST_F(CompetitorRecords, ASaveOverARecordRemovedMeanwhileIsNotLostUntold) {
    addRecord("ALFA");
    openRecords().click("Opravit").type("koment", "Dva automaty u vchodu");
    {
        Cursor record = records();
        ASSERT_TRUE(record.top());
        record.remove();
    }
    user.click("Uložit");
    const bool told = !user.notices().isEmpty() || user.isAsked("odstranil") || user.isAsked("neexistuje");
    bool again = false;
    for (const Record& row : records().all())
        again = again || row[szkonk::koment] == "Dva automaty u vchodu";
    EXPECT_TRUE(told || again);
}

// Worked by hand: a new record typed for ALFA, no partner filter, so every invoice of FV is offered; the
// invoice of BETAGAMMA1 chosen ties the record to it and gives it that invoice's partner and partner set.
TEST_F(CompetitorRecords, ARelatedDocumentGivesTheRecordItsPartner) {
    const DocumentNumber invoice = books->write("FV", {{"KAV200", 1, 1000}}, {.partner = "BETAGAMMA1"});
    const Record header = books->header(invoice);
    openRecords().click("Nový").type("prkod", "ALFA").pick("dmodul", "FV");
    user.type("dcislodokl", header[sypohb::cislodokl].toString(0)).press("TAB");
    ASSERT_EQ(user.text("doklad"), invoice.text());
    EXPECT_EQ(user.text("prkod"), "BETAGAMMA1");
    user.type("typ", "K1").click("Uložit");
    const std::vector<Record> rows = records().all().records();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][szkonk::doklad], invoice);
    EXPECT_EQ(rows[0][szkonk::prkod], "BETAGAMMA1");
    EXPECT_EQ(rows[0][szkonk::prno], header[sypohb::prno]);
}

} // namespace
} // namespace tavelorn
