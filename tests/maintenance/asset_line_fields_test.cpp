// The closing document's lines of an asset card, carried by the accounting carry-over's registered name: the
// day, the currencies and the amount in the second currency that each line takes.

#include "core/context/shared_tables.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "handles/uctype.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

const Date closing(2026, 12, 31);
const DocumentNumber closingDocument("UD0100000000");

// The same closed year and next firm as for the carry-over of whole cards, but the carry-over is
// called by name through the registry, with its checklist in a table, and the tests look at single
// fields of the closing document's lines.
class AssetLineFields : public testing::Test {
protected:
    AssetLineFields() {
        // Set before the firm is created, so that the test doesn't depend on today's date.
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        fino = createFirm({.name = "Strojírna Brod 2026",
                           .folder = "BROD",
                           .firstDay = {2026, 1, 1},
                           .rowsFolder = "VZORY\\OBCHOD\\"});
        // openFirmTables() comes after these two, which choose the firm it opens.
        session().gfino = fino;
        session().gpathf = "BROD\\";
        openFirmTables();
        Cursor chart = Unit(open(), "UC", "01").open(uctype::table, "ucetno");
        for (const char* account : {"022", "082"}) {
            EXPECT_TRUE(chart.seek(account));
            // From here on the balances of 022 and 082 are kept per card of MA01, and the saldo of
            // a journal line names the card.
            chart.update({{uctype::modul, "MA"}, {uctype::jednno, "01"}});
        }
    }
    // Takes off the fixed time, which would otherwise last beyond this test.
    ~AssetLineFields() override { Clock::set({}); }

    Database& open() const { return Database::at("BROD\\"); }
    Database& next() const { return Database::at(nextFolder); }

    // The card carries no tax figures, since the lines under test take their amounts from the
    // journal.
    DocumentNumber card() const {
        Cursor cards = Unit(open(), "MA", "01").open(ucmevi::table);
        Record row = cards.newRecord().set({{ucmevi::popmaj, "Frézka"},
                                            {ucmevi::ucetpor, "022"},
                                            {ucmevi::ucetopr, "082"},
                                            {ucmevi::ucetodp, "551"}});
        return MainIns(cards, row, WriteContext(Unit(open(), "MA", "01")))[ucmevi::doklad];
    }
    // Posts to 022 under cause 1 whichever the side, so 082 stays without a balance. The second
    // currency's amount is given apart from the main one and is not computed from it.
    void post(bool debit, Decimal amount, Decimal second, const DocumentNumber& card) const {
        Cursor journal = Unit(open(), "UC", "01").open(uckohb::table);
        journal.insert(journal.newRecord().set({{uckohb::doklad, DocumentNumber("ID0120260040")},
                                                {uckohb::pricina, "1"},
                                                {uckohb::ucetno, "022"},
                                                {uckohb::ucstr, debit},
                                                {uckohb::datum, Date(2026, 6, 30)},
                                                {uckohb::castka, amount},
                                                {uckohb::dcastka, amount},
                                                {uckohb::scastka, second},
                                                {uckohb::saldo, card}}),
                       WriteContext(Unit(open(), "UC", "01")));
    }
    // Changes unit 01 of the module in the given firm. The closed firm and the next one each have
    // their own row for it, so a value needed in both is set twice.
    static void setUnit(Database& firm, const QString& module, const Changes& values) {
        Cursor units = firm.open(syjedn::table.inSet("00"), "jednno");
        ASSERT_TRUE(units.seek(module, "01"));
        units.update(values);
    }
    void carryOver() const {
        // The checklist table is made when the firm doesn't have it yet; an existing one is used
        // with the rows it holds.
        if (!open().tables().contains("SYUZAV00"))
            open().create(
                {.name = "SYUZAV00",
                 .fields = {FieldDefinition::parse("UZAKCE", "C 14"), FieldDefinition::parse("UZSTAV", "C 4"),
                            FieldDefinition::parse("POPIS", "C 64")}});
        Cursor checklist = open().open("SYUZAV00");
        // Ticks the one account 022 of unit UC01; "ANO" is the tick.
        checklist.insert(
            checklist.newRecord().setValue("UZAKCE", Value("UC01022")).setValue("UZSTAV", Value("ANO")));
        // The registered function gets the checklist as the name of a work area, so the table must
        // be open under that name before the call. It is closed afterwards, which frees the name.
        workAreas::add("uzali", open().open("SYUZAV00"));
        registry().call("PRENESUC", {Value("uzali"), Value("01"), Value("701")});
        workAreas::close("uzali");
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    int fino = 0;
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/BROD2027");
};

// A machine bought for 100,000 (4,000 in the second currency) and 2,000 of it (80) taken back: the card's
// line carries 98,000 in both its amounts and 3,920 in the second currency, dated by the next firm's asset
// unit and in the accounting unit's currency, and so does the counter line on the closing account.
TEST_F(AssetLineFields, ACardsLineTakesTheAssetUnitsDayAndTheSecondCurrencysSum) {
    const DocumentNumber machine = card();
    post(true, 100000, 4000, machine);
    post(false, 2000, 80, machine);
    // The units are changed after this call, when the next firm has unit rows to change.
    GENFIRMU(fino, {closing, nextFolder, 20270001});
    setUnit(open(), "UC", {{syjedn::mena, "EUR"}});
    setUnit(next(), "UC", {{syjedn::mena, "EUR"}});
    // A day unlike both the closing day and the posting day of 30 June, so the 20270120 expected
    // below can have come from this unit alone.
    setUnit(next(), "MA", {{syjedn::uzdat, Date(2027, 1, 20)}});

    carryOver();
    QStringList lines;
    for (const Record& line :
         Unit(next(), "UC", "01").open(uckohb::table, "doklad").startingWith(closingDocument))
        if (!line[uckohb::zruseno] && line[uckohb::pricina] == "1")
            lines << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                         .arg(line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::ucetno].trimmed(),
                              line[uckohb::castka].toString(2), line[uckohb::dcastka].toString(2),
                              line[uckohb::scastka].toString(2), line[uckohb::datum].toKey(),
                              line[uckohb::dmena].trimmed(), line[uckohb::smena].trimmed(),
                              line[uckohb::saldo].text().trimmed());
    // The whole line is compared, in the order side, account, castka, dcastka, scastka, day, the
    // two currencies, card.
    EXPECT_THAT(lines,
                testing::Contains("Dr 022 98000.00 98000.00 3920.00 20270120 EUR EUR " + machine.text()));
    // The counter line is matched by its beginning: side, account and the first two amounts. On
    // failure the lines found are printed.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("Cr 701 98000.00 98000.00");
    })) << lines.join(" | ").toStdString();
}

} // namespace
} // namespace tavelorn
