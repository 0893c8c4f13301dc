// The fixed assets of the closed year carried into the next firm by the accounting carry-over, when the
// acquisition and depreciation accounts are kept per card of the asset unit MA01: the cards with their tax
// depreciation rolled into the new year, their history, and their balances in the closing document, each
// cause with its counter line on the closing account.

#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "core/writes/row_writes.h"
#include "handles/uckohb.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/uctype.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/ledger.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/users.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const Date closing(2026, 12, 31);
// The lines that the carry-over writes into the next firm are found by this number, so
// assetLines() depends on it.
const DocumentNumber closingDocument("UD0100000000");

// A closed year in BROD and a next firm in a temporary folder. A test enters cards and journal
// lines in open(), makes the next firm with GENFIRMU, runs carryOver(), then reads the result
// through figures(), history() and assetLines(), which look in next() alone.
class AssetCarryOver : public testing::Test {
protected:
    AssetCarryOver() {
        // The clock is fixed before the firm is created, on the day before the closing day, so the
        // results don't depend on the day the tests run.
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        fino = createFirm({.name = "Strojírna Brod 2026",
                           .folder = "BROD",
                           .firstDay = {2026, 1, 1},
                           .rowsFolder = "VZORY\\OBCHOD\\"});
        // The session has to point at the new firm before openFirmTables(), and its folder is the
        // one that open() names.
        session().gfino = fino;
        session().gpathf = "BROD\\";
        openFirmTables();
        // Both accounts are tied to the asset unit MA01, which makes their balances ones kept per
        // card: the card's number in saldo then tells whose balance a journal line belongs to.
        Cursor chart = Unit(open(), "UC", "01").open(uctype::table, "ucetno");
        for (const char* account : {"022", "082"}) {
            EXPECT_TRUE(chart.seek(account));
            chart.update({{uctype::modul, "MA"}, {uctype::jednno, "01"}});
        }
    }
    // The clock is set through a static call and outlives the fixture, so the fixed time is taken
    // off here and doesn't reach the next test.
    ~AssetCarryOver() override { Clock::set({}); }

    Database& open() const { return Database::at("BROD\\"); }
    // The folder starts with nothing in it; read from here after GENFIRMU has made the firm.
    Database& next() const { return Database::at(nextFolder); }
    Unit assets(Database& firm) const { return Unit(firm, "MA", "01"); }

    // Enters a card in the closed year and answers the number it was stored under. The given
    // values are set last and win over the defaults: the picture's empty ucetpor replaces "022".
    DocumentNumber card(const QString& popmaj, const Changes& values) const {
        Cursor cards = assets(open()).open(ucmevi::table);
        Record row = cards.newRecord().set({{ucmevi::popmaj, popmaj},
                                            {ucmevi::ucetpor, "022"},
                                            {ucmevi::ucetopr, "082"},
                                            {ucmevi::ucetodp, "551"}});
        return MainIns(cards, row.set(values), WriteContext(assets(open())))[ucmevi::doklad];
    }
    /// A line of the closed year's journal on the card: cause "1" on 022, "2" on 082.
    void post(const QString& account, bool debit, Decimal amount, const DocumentNumber& card) const {
        Cursor journal = Unit(open(), "UC", "01").open(uckohb::table);
        // The amount goes into castka and dcastka alike, and saldo ties the line to its card. The
        // cause follows from the account: anything but "022" gets "2", so another account would
        // need a cause of its own here.
        journal.insert(journal.newRecord().set({{uckohb::doklad, DocumentNumber("ID0120260040")},
                                                {uckohb::pricina, account == "022" ? "1" : "2"},
                                                {uckohb::ucetno, account},
                                                {uckohb::ucstr, debit},
                                                {uckohb::datum, Date(2026, 6, 30)},
                                                {uckohb::castka, amount},
                                                {uckohb::dcastka, amount},
                                                {uckohb::saldo, card}}),
                       WriteContext(Unit(open(), "UC", "01")));
    }
    void changeOldCard(const DocumentNumber& number, const Changes& changes) const {
        Cursor cards = assets(open()).open(ucmevi::table, "doklad");
        // A failed ASSERT leaves this helper and not the test that called it; the test runs on
        // with the card unchanged.
        ASSERT_TRUE(cards.seek(number));
        cards.update(changes);
    }

    // Runs the accounting carry-over with the whole chart ticked and 701 as the closing account.
    // It enters a frame of its own on each call, so a test can call it again after changing the
    // closed year.
    void carryOver() const {
        QStringList keys;
        // A checklist key is module, unit and account without padding, such as "UC01022".
        for (const Record& account : open().open("UCTYPE01").all())
            keys << "UC01" + account[uctype::ucetno].trimmed();
        const std::optional<CarryOver> frame = CarryOver::enter();
        ASSERT_TRUE(frame);
        PRENESUC(*frame, Checklist(keys), "01", "701");
    }

    // Empty when the next firm has no such card, which figures() turns into "none"; that is how a
    // test sees that a card was not carried or was taken out again.
    std::optional<Record> nextCard(const DocumentNumber& number) const {
        Cursor cards = assets(next()).open(ucmevi::table, "doklad");
        return cards.seek(number) ? std::optional(cards.record()) : std::nullopt;
    }
    /// The card's accounting and tax figures: "100000.00 -20000.00 / 40000.00 0.00 3".
    QString figures(const DocumentNumber& number) const {
        const std::optional<Record> row = nextCard(number);
        if (!row)
            return "none";
        const Record& c = *row;
        // In order: balance of the acquisition account, balance of the depreciation account, tax
        // depreciation of earlier years, that of the current year, and the count of interrupted
        // years.
        return QString("%1 %2 / %3 %4 %5")
            .arg(c[ucmevi::ucporpoc].toString(2), c[ucmevi::ucoprpoc].toString(2),
                 c[ucmevi::doprpoc].toString(2), c[ucmevi::dopr].toString(2))
            .arg(c[ucmevi::prerc]);
    }
    /// The next firm's history of the card: "2026 30000.00 10000.00 dvstup 100000.00 dzust 70000.00".
    QStringList history(const DocumentNumber& number) const {
        QStringList rows;
        for (const Record& year : assets(next()).open(ucmdhi::table, "doklad").startingWith(number))
            rows << QString("%1 %2 %3 dvstup %4 dzust %5")
                        .arg(year[ucmdhi::rok])
                        .arg(year[ucmdhi::doprpoc].toString(2), year[ucmdhi::dopr].toString(2),
                             year[ucmdhi::dvstup].toString(2), year[ucmdhi::dzust].toString(2));
        return rows;
    }
    /// The live lines of the closing document of causes 1 to 4: side, account, cause, amount, card.
    QStringList assetLines() const {
        QStringList lines;
        for (const Record& line :
             Unit(next(), "UC", "01").open(uckohb::table, "doklad").startingWith(closingDocument)) {
            // Cancelled lines stay in the table marked zruseno, so they are passed over here;
            // without this a rerun's withdrawn lines would still be listed.
            if (!line[uckohb::zruseno] && QString("1234").contains(line[uckohb::pricina]))
                lines << QString("%1 %2 %3 %4 %5")
                             .arg(line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::ucetno].trimmed(),
                                  line[uckohb::pricina], line[uckohb::castka].toString(2),
                                  line[uckohb::saldo].text().trimmed())
                             .trimmed();
        }
        return lines;
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    int fino = 0;
    QTemporaryDir outside;
    // Built from outside, which must therefore stay declared above it: members are initialised in
    // the order of their declaration.
    QString nextFolder = asFolder(outside.path() + "/BROD2027");
};

TEST_F(AssetCarryOver, CarriesTheCardsWithTheirTaxYearAndBalancesPerCard) {
    // A machine of 100,000 with 30,000 of tax depreciation before and 10,000 in the year, 20,000 written off
    // in the books; a lathe of 400 of which 100 was sold, 333 depreciated in tax, interrupted this year; a
    // picture kept for evidence only, with its amounts as they stand.
    const DocumentNumber machine = card("Frézka", {{ucmevi::doprpoc, 30000_d}, {ucmevi::dopr, 10000_d}});
    post("022", true, 100000, machine);
    post("082", false, 20000, machine);
    const DocumentNumber lathe =
        card("Soustruh", {{ucmevi::doprpoc, 333_d}, {ucmevi::danprer, true}, {ucmevi::prerc, 2}});
    // The lathe's balance is 400 − 100 = 300, the credit on 022 being the part sold.
    post("022", true, 400, lathe);
    post("022", false, 100, lathe);
    // With no acquisition account and no journal lines, the picture has no balance to take from
    // the journal; its 5,000 stands on the card itself.
    const DocumentNumber picture = card("Obraz", {{ucmevi::ucetpor, ""}, {ucmevi::ucporpoc, 5000_d}});
    // A press whose tax run wrote its years: 2026 counts, not the card's own figures.
    const DocumentNumber press = card("Lis", {{ucmevi::doprpoc, 9_d}, {ucmevi::dopr, 9_d}});
    post("022", true, 3000, press);
    // Each tuple is the year, the depreciation before it and the depreciation of it. dzust is left
    // unset, which is why the history expected below shows 0.00 there.
    for (const auto& [year, before, of] : {std::tuple{2025, 0, 1000}, std::tuple{2026, 1000, 500}})
        assets(open())
            .open(ucmdhi::table)
            .insert({{ucmdhi::doklad, press},
                     {ucmdhi::rok, year},
                     {ucmdhi::doprpoc, Decimal(before)},
                     {ucmdhi::dopr, Decimal(of)},
                     {ucmdhi::dvstup, 3000_d}});
    // The next firm has to exist before carryOver(), which writes into it.
    GENFIRMU(fino, {closing, nextFolder, 20270001});

    carryOver();

    // The year's tax depreciation joins the earlier years, 30,000 + 10,000 = 40,000, and the new
    // year starts at nothing. The credit of 20,000 on 082 shows as a negative balance.
    EXPECT_EQ(figures(machine), "100000.00 -20000.00 / 40000.00 0.00 0");
    // dzust is what was left before the year's own depreciation: 100,000 − 30,000 = 70,000.
    EXPECT_THAT(history(machine), ElementsAre("2026 30000.00 10000.00 dvstup 100000.00 dzust 70000.00"))
        << "a year of history made of the card, which had none";
    // The retired part takes ROUND-UP(333 × 100 ÷ 400) = 84 of the depreciation: 300 − 333 + 84 = 51.
    EXPECT_THAT(history(lathe), ElementsAre("2026 333.00 0.00 dvstup 300.00 dzust 51.00"));
    EXPECT_EQ(figures(lathe), "300.00 0.00 / 333.00 0.00 3") << "one more year of interruption";
    EXPECT_EQ(figures(picture), "5000.00 0.00 / 0.00 0.00 0") << "copied as it stands";
    // 1,000 + 500 from the 2026 row of history gives 1,500; the card's own figures would have
    // given 9 + 9 = 18.
    EXPECT_EQ(figures(press), "3000.00 0.00 / 1500.00 0.00 0");
    EXPECT_THAT(history(press), ElementsAre("2025 0.00 1000.00 dvstup 3000.00 dzust 0.00",
                                            "2026 1000.00 500.00 dvstup 3000.00 dzust 0.00"));
    // The counter line sums its cause over the cards: 100,000 + 300 + 3,000 = 103,300. A credit
    // balance is carried as a negative debit, so both lines of cause 2 stand at −20,000. The
    // picture has no line.
    EXPECT_THAT(assetLines(),
                ElementsAre("Dr 022 1 100000.00 " + machine.text(), "Dr 022 1 300.00 " + lathe.text(),
                            "Dr 022 1 3000.00 " + press.text(), "Cr 701 1 103300.00",
                            "Dr 082 2 -20000.00 " + machine.text(), "Cr 701 2 -20000.00"));
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    // Counts the rows of the whole journal, so lines added by the second run would show even if
    // assetLines() filtered them out.
    const int lines = Unit(next(), "UC", "01").open(uckohb::table).rowCount();
    carryOver();
    EXPECT_EQ(Unit(next(), "UC", "01").open(uckohb::table).rowCount(), lines)
        << "a second run writes nothing";
    // The rolled figures come out the same and 2026 is not added to the history twice.
    EXPECT_EQ(figures(machine), "100000.00 -20000.00 / 40000.00 0.00 0");
    EXPECT_EQ(history(machine).size(), 1);
}

TEST_F(AssetCarryOver, RunAgainFollowsTheClosedYearsCorrectionsAndRetirements) {
    const DocumentNumber machine = card("Frézka", {{ucmevi::doprpoc, 30000_d}});
    post("022", true, 100000, machine);
    post("082", false, 20000, machine);
    const DocumentNumber car = card("Dodávka", {});
    post("022", true, 500, car);
    GENFIRMU(fino, {closing, nextFolder, 20270001});
    carryOver();
    // The van must have been carried first, or "none" after the second run would prove nothing.
    ASSERT_EQ(figures(car), "500.00 0.00 / 0.00 0.00 0");

    // The van is sold within the closed year, the machine's depreciation taken back and its name corrected.
    post("022", false, 500, car);
    changeOldCard(car, {{ucmevi::datvyr, Date(2026, 12, 15)}});
    // A debit of 20,000 on 082 against the earlier credit leaves no balance, so cause 2 has
    // nothing to carry.
    post("082", true, 20000, machine);
    changeOldCard(machine, {{ucmevi::popmaj, "Frézka CNC"}});
    carryOver();

    EXPECT_EQ(figures(car), "none");
    // The counter amount falls from 100,500 to 100,000 with the van gone.
    EXPECT_THAT(assetLines(), ElementsAre("Dr 022 1 100000.00 " + machine.text(), "Cr 701 1 100000.00"))
        << "the van's line and the machine's depreciation are cancelled, and so are their counter amounts";
    EXPECT_EQ(figures(machine), "100000.00 0.00 / 30000.00 0.00 0");
    EXPECT_EQ((*nextCard(machine))[ucmevi::popmaj], "Frézka") << "the next year's card keeps its name";
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    // With AKTDETMAJ the card's description follows the closed year.
    firm.set("AKTDETMAJ", true, {.module = "UC"});
    const std::optional<CarryOver> frame = CarryOver::enter();
    ASSERT_TRUE(frame);
    // PRENESUZIV runs in the frame entered here, after the setting is changed and before the
    // accounts are carried again; carryOver() then enters another frame.
    PRENESUZIV(*frame);
    carryOver();
    EXPECT_EQ((*nextCard(machine))[ucmevi::popmaj], "Frézka CNC");
    // Only the description has changed; the amounts are those of the run before.
    EXPECT_EQ(figures(machine), "100000.00 0.00 / 30000.00 0.00 0");
}

} // namespace
} // namespace tavelorn
