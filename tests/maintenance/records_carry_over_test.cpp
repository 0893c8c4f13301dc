// The records of the module EV carried into the next firm by their routine's registered name: which units it
// takes, what it leaves of a header already carried, and what it leaves for its caller.

#include "core/writes/row_writes.h"
#include "handles/sydesc.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing_cases.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

class RecordsCarryOver : public ClosingCases {
protected:
    /// Module EV of the given kind, with units of the given accounting sets.
    void recordModule(const QString& kind, const std::vector<std::pair<QString, QString>>& units) const {
        open()
            .open(symods::table.inSet("00"))
            .insert({{symods::kod, "EV"}, {symods::jmeno, "Evidence"}, {symods::typm, kind}});
        for (const auto& [number, set] : units)
            addUnit(number, set);
    }
    void addUnit(const QString& number, const QString& set) const {
        open()
            .open(syjedn::table.inSet("00"))
            .insert({{syjedn::modul, "EV"},
                     {syjedn::jednno, number},
                     {syjedn::nazev, "Smlouvy " + number},
                     {syjedn::dono, "01"},
                     {syjedn::ucno, set}});
    }
    /// A record of unit EV <unit>, with one text row.
    void record(const QString& unit, int number, Date ends, const QString& name = "Nájem") const {
        Cursor headers = Unit(open(), "EV", unit).open(sypohb::table);
        WriteContext asStored = asCarriedOver();
        asStored.unit = Unit(open(), "EV", unit);
        MainIns(headers,
                headers.newRecord().set({{sypohb::doklad, DocumentNumber("EV", unit, number)},
                                         {sypohb::spldat, ends},
                                         {sypohb::nazev, name}}),
                asStored);
        Unit(open(), "EV", unit)
            .open(sydesc::table)
            .insert({{sydesc::doklad, DocumentNumber("EV", unit, number)},
                     {sydesc::typ, "A1"},
                     {sydesc::popis, "text"}});
    }
    void makeNextFirm() const { GENFIRMU(session().gfino, {closing, nextFolder, 20270001}); }
    void carry() const {
        workAreas::add("uzali", open().open("SYUZAV00"));
        registry().call("PRENESEVID", {Value("uzali"), Value("01")});
        workAreas::close("uzali");
    }
    /// The records of unit EV <unit> in the next firm (its units share one table of headers).
    QStringList carried(const QString& unit) const {
        QStringList found;
        for (const Record& header :
             Unit(Database::at(nextFolder), "EV", unit).open(sypohb::table, "doklad").all())
            if (header[sypohb::doklad].text().startsWith("EV" + unit))
                found << header[sypohb::doklad].text() + " " + header[sypohb::nazev].trimmed();
        return found;
    }
};

// Without a next firm the caller is told so with the stop sign, and finds its firm, folder and date as they
// were.
TEST_F(RecordsCarryOver, WithoutANextFirmNothingIsCopiedAndTheCallerKeepsItsFirm) {
    recordModule("O", {{"01", "01"}});
    record("01", 1, {});
    checklist().reconcile(false);
    const QString folder = session().gpathf;
    const int number = session().gfino;
    script.expect("Nebyla nalezena nová firma");
    carry();
    script.verify();
    ASSERT_FALSE(script.messages().empty());
    EXPECT_EQ(script.messages().back().icon, MessageIcon::Stop);
    EXPECT_EQ(session().gpathf, folder);
    EXPECT_EQ(session().gfino, number);
    EXPECT_EQ(session().gdatum, Date(2026, 12, 30));
}

// Only a unit of the accounting unit being closed, marked in the checklist and present in the next firm is
// carried; the others are passed over without a word, and the caller gets its firm, folder and date back.
TEST_F(RecordsCarryOver, OnlyAMarkedUnitOfTheAccountingUnitThatTheNextFirmHasIsCarried) {
    recordModule("O", {{"01", "01"}, {"02", "02"}, {"04", "01"}});
    makeNextFirm();
    addUnit("03", "01"); // the next firm lacks it
    for (const char* unit : {"01", "02", "03", "04"})
        record(unit, 1, {});
    checklist().reconcile(true);
    checklist().setState("OBJ01EV04", "NE");
    ASSERT_EQ(checklist().state("OBJ01EV03"), "ANO");
    const QString folder = session().gpathf;
    carry();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_THAT(carried("01"), ElementsAre("EV0100000001 Nájem"));
    EXPECT_THAT(carried("02"), ElementsAre());
    EXPECT_THAT(carried("04"), ElementsAre());
    EXPECT_EQ(session().gpathf, folder);
    EXPECT_EQ(session().gdatum, Date(2026, 12, 30));
    EXPECT_EQ(session().firm().folder(), open().folder());
}

// A header carried before stays as the next firm has it, though the closed year changed it since.
TEST_F(RecordsCarryOver, AHeaderCarriedBeforeKeepsWhatTheNextFirmHas) {
    recordModule("O", {{"01", "01"}});
    makeNextFirm();
    record("01", 1, closing);
    checklist().reconcile(true);
    carry();
    ASSERT_THAT(carried("01"), ElementsAre("EV0100000001 Nájem"));
    Cursor headers = Unit(open(), "EV", "01").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("EV0100000001")));
    headers.update({{sypohb::nazev, "Pronájem"}});
    carry();
    EXPECT_THAT(carried("01"), ElementsAre("EV0100000001 Nájem"));
}

// Every carry-over routine enters the next firm and leaves it as it found its caller: the firm's folder,
// code, working date, store and the firm table's row. So it does also where the open firm names a next firm
// that does not exist, after telling so.
TEST_F(RecordsCarryOver, EachRoutineLeavesItsCallerTheOpenFirmAsItWas) {
    recordModule("O", {{"01", "01"}});
    makeNextFirm();
    record("01", 1, {});
    checklist().reconcile(true);
    Cursor& main = workAreas::get("main");
    ASSERT_TRUE(main.locate([](const Record& row) { return row[symain::fino] == session().gfino; }));
    const struct {
        QString folder, code;
        Date day;
        int row;
    } before{session().gpathf, session().gfikod, session().gdatum, main.record()[symain::fino]};
    const auto expectAsBefore = [&] {
        EXPECT_EQ(session().gpathf, before.folder);
        EXPECT_EQ(session().gfikod, before.code);
        EXPECT_EQ(session().gdatum, before.day);
        EXPECT_EQ(session().firm().folder(), open().folder());
        EXPECT_EQ(workAreas::get("main").record()[symain::fino], before.row);
    };
    for (const char* routine : {"PRENESEVID", "PRENESOBJ"}) {
        SCOPED_TRACE(routine);
        workAreas::add("uzali", open().open("SYUZAV00"));
        registry().call(routine, {Value("uzali"), Value("01")});
        workAreas::close("uzali");
        expectAsBefore();
    }
    ASSERT_THAT(carried("01"), ElementsAre("EV0100000001 Nájem"));

    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    firms.update({{symain::nextfino, 77}});
    script.expect("Nebyla nalezena nová firma");
    carry();
    script.verify();
    expectAsBefore();
}

// A module EV of no order or service kind gets no checklist row, so its records stay behind.
TEST_F(RecordsCarryOver, AModuleThatTheChecklistDoesNotListCarriesNothing) {
    recordModule("E", {{"01", "01"}});
    makeNextFirm();
    record("01", 1, {});
    checklist().reconcile(true);
    EXPECT_EQ(checklist().state("OBJ01EV01"), "");
    carry();
    EXPECT_THAT(carried("01"), ElementsAre());
}

} // namespace
} // namespace tavelorn
