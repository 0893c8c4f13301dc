// Production orders that the closed year leaves in progress go on in the next one: what was posted to work in
// progress is their starting point there, posted against the closing account, so that the product received in
// the next year costs what the two years put into it.

#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/systhb.h"
#include "maintenance/closing/open_work_test.h"
#include "maintenance/firms/new_firm.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ProductionInProgress : public OpenWorkTest {
protected:
    ProductionInProgress() {
        books.addItem("M", {{skcisl::kodz, "MATER"}});
        books.addItem("P", {{skcisl::kodz, "VYROBK"}});
        books.addWork("W");
        books.on({2026, 3, 2}).write("FP", {{"M", 6, 20}, {"M", 14, 27.5_d}});
        order = books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                                   {"M", 10},
                                   {"W", 1, 50}});
        tick({"VYR01VY01"});
    }
    void carry() const { run("PRENESVYR"); }

    static constexpr int product = 0, material = 1, work = 2;
    DocumentNumber order;
};

// Six pieces of material (6 × 20) and the work (50) are in production at the end of the year: 170 on 121.
TEST_F(ProductionInProgress, CarriesWhatWasPostedToWorkInProgressAndTheProductCostsItInTheNextYear) {
    books.on({2026, 11, 2}).permit(order, {{material, 6}, {work, 1}});
    ASSERT_EQ(books.balance("121"), 170_d);
    makeNextFirm();

    carry();

    EXPECT_THAT(nextItems(order), ElementsAre("SK P 2 po 0 dod 0 uc 0 / 0", "VK M 6 po 0 dod 6 uc 6 / 120",
                                              "VK W 1 po 0 dod 1 uc 1 / 50"));
    Bookkeeper nextBooks(next());
    EXPECT_EQ(nextBooks.balance("121"), 170_d);
    EXPECT_EQ(nextBooks.balance("701"), -170_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    carry();
    EXPECT_THAT(nextItems(order), ElementsAre("SK P 2 po 0 dod 0 uc 0 / 0", "VK M 6 po 0 dod 6 uc 6 / 120",
                                              "VK W 1 po 0 dod 1 uc 1 / 50"))
        << "a second run changes nothing";
    EXPECT_EQ(nextBooks.balance("121"), 170_d);

    nextBooks.on({2027, 1, 15}).permit(order, {{product, 2}});
    EXPECT_THAT(nextBooks.layers("P"), ElementsAre("2 / 170.00"));
    EXPECT_EQ(nextBooks.balance("121"), 0_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

// The order lives on in the next year, so the closed year's history of its states follows the next year's.
TEST_F(ProductionInProgress, TheClosedYearsStateHistoryOfACarriedOrderFollowsTheNextYears) {
    books.on({2026, 11, 2}).permit(order, {{material, 6}});
    const auto addState = [&](Database& firm, const QString& stav, Date from) {
        Unit(firm, "VY", "01")
            .open(systhb::table)
            .insert({{systhb::doklad, order}, {systhb::stav, stav}, {systhb::sdatum, from}});
    };
    const auto states = [&](Database& firm) {
        QStringList found;
        for (const Record& row : Unit(firm, "VY", "01").open(systhb::table, "doklad").startingWith(order))
            found << row[systhb::stav] + " " + row[systhb::sdatum].toKey();
        return found;
    };
    addState(open(), "ZADANO", {2026, 10, 1});
    addState(open(), "ROZPRAC", {2026, 11, 2});
    makeNextFirm();
    carry();
    addState(next(), "ZADANO", {2026, 10, 1});
    addState(next(), "HOTOVO", {2027, 1, 20});
    addState(next(), "EXPED", {2027, 1, 22});

    carry();

    EXPECT_THAT(states(open()), ElementsAre("ZADANO 20261001", "HOTOVO 20270120", "EXPED 20270122"));
}

TEST_F(ProductionInProgress, CarriesOnlyTheUnitsThatTheChecklistTicks) {
    books.on({2026, 11, 2}).permit(order, {{material, 6}});
    Cursor checklist = open().open(checklistTable, "uzakce");
    ASSERT_TRUE(checklist.seek(QString("VYR01VY01").leftJustified(14)));
    checklist.update({Change::named("UZSTAV", "NE")});
    makeNextFirm();

    carry();

    EXPECT_FALSE(Unit(next(), "VY", "01").open(sypohb::table, "doklad").seek(order));
    EXPECT_EQ(Bookkeeper(next()).balance("121"), 0_d);
}

TEST_F(ProductionInProgress, LeavesAnOrderWhoseProductIsAllInAndAFinishedOneWithNothingInProgress) {
    books.on({2026, 11, 2}).permit(order);
    ASSERT_THAT(books.layers("P"), ElementsAre("2 / 280.00"));
    const DocumentNumber finished =
        books.write("VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}});
    books.unitOf(finished).open(sypohb::table, "doklad").seek(finished);
    Cursor headers = books.unitOf(finished).open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(finished));
    headers.update({{sypohb::ukonceno, true}});
    makeNextFirm();

    carry();

    EXPECT_FALSE(Unit(next(), "VY", "01").open(sypohb::table, "doklad").seek(order));
    EXPECT_FALSE(Unit(next(), "VY", "01").open(sypohb::table, "doklad").seek(finished));
}

TEST_F(ProductionInProgress, AFinishedOrderWithWorkInProgressIsCarriedAndTrimmedOnceSettled) {
    books.on({2026, 11, 2}).permit(order, {{work, 1}});
    Cursor headers = books.unitOf(order).open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::ukonceno, true}});
    makeNextFirm();

    carry();
    EXPECT_THAT(nextItems(order), ElementsAre("SK P 2 po 0 dod 0 uc 0 / 0", "SK M 10 po 0 dod 0 uc 0 / 0",
                                              "VK W 1 po 0 dod 1 uc 1 / 50"));
    EXPECT_EQ(Bookkeeper(next()).balance("121"), 50_d);

    ASSERT_TRUE(books.cancel(order, work));
    ASSERT_EQ(books.balance("121"), 0_d);
    carry();
    EXPECT_THAT(nextItems(order), ElementsAre("VK W 1 po 0 dod 0 uc 0 / 50"))
        << "what was posted stays as a line with nothing left to post";
    EXPECT_EQ(Bookkeeper(next()).balance("121"), 0_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

// One of two products came in at 280, all that the material and the work cost; the other is made in the next
// year, and the received one under the split key takes its 280 out of what was carried into work in progress.
TEST_F(ProductionInProgress, SplitsAProductPartlyReceived) {
    books.on({2026, 11, 2}).permit(order, {{material, 10}, {work, 1}, {product, 1}});
    makeNextFirm();

    carry();

    const auto carried = [&] {
        QStringList items = nextItems(order);
        const std::vector<Record> lines = Bookkeeper(next()).lines(order);
        for (std::size_t at = 0; at < lines.size(); ++at)
            items[int(at)] += " " + lines[at][skpzhb::cislopz].mid(12, 2) + lines[at][skpzhb::lokace];
        return items;
    };
    const auto expected =
        ElementsAre("SK P 1 po 0 dod 0 uc 0 / 0 0001", "VK M 10 po 0 dod 10 uc 10 / 230 0001",
                    "VK W 1 po 0 dod 1 uc 1 / 50 0001", "VK P 1 po 0 dod 1 uc 1 / -280 UZUZ");
    EXPECT_THAT(carried(), expected);
    carry();
    EXPECT_THAT(carried(), expected);
    EXPECT_EQ(Bookkeeper(next()).balance("121"), 0_d);
    EXPECT_EQ(Bookkeeper(next()).balance("701"), 0_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    Bookkeeper(next()).on({2027, 1, 15}).permit(order, {{0, 1}});
    EXPECT_THAT(Bookkeeper(next()).layers("P"), ElementsAre("1 / 0.00"))
        << "the rest is made in the next year";
}

// Before 2008 the goods that an order had taken waited for it in the closing store: the closing internal
// document receives them there at what was posted, tied to the old item by a serial number, and the order
// takes them from there in the next year.
TEST(ProductionInProgressOf2007, TakesItsPostedGoodsThroughTheClosingStore) {
    Clock::set(DateTime(Date(2007, 12, 30), 10));
    TestFirm installation(maintenanceModules);
    ScriptedPrompter script;
    session().gfino = createFirm({.name = "Dílna 2007", .folder = "DILNA", .firstDay = {2007, 1, 1}});
    session().gpathf = "DILNA\\";
    openFirmTables();
    Database& open = Database::at("DILNA\\");
    Bookkeeper books(open);
    books.addItem("M", {{skcisl::kodz, "MATER"}});
    books.addItem("P", {{skcisl::kodz, "VYROBK"}});
    books.on({2007, 3, 2}).write("FP", {{"M", 10, 20}});
    const DocumentNumber order = books.write(
        "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
    books.on({2007, 11, 2}).permit(order, {{1, 6}});
    const QString material = books.lines(order)[1][skpzhb::cislopz];
    Cursor checklist = open.open(checklistTable);
    checklist.insert({Change::named("UZAKCE", "VYR01VY01"), Change::named("UZSTAV", "ANO")});
    QTemporaryDir outside;
    const QString nextFolder = asFolder(outside.path() + "/DILNA2008");
    GENFIRMU(session().gfino, {Date(2007, 12, 31), nextFolder, 20080001});
    registry().call("PRENESCISL", {Value(session().gfino)});
    const auto carry = [&] {
        registry().call("PRENESVYR", {Value(checklistTable), Value("01"), Value("INTERN"), Value("701")});
    };
    Bookkeeper nextBooks(Database::at(nextFolder));
    const auto closingLines = [&] {
        QStringList found;
        const Unit internal(Database::at(nextFolder), "ID", "01");
        Cursor serials = internal.open(skschb::table, "cislouc");
        for (const Record& line :
             internal.open(skuchb::table, "cislouc").startingWith(DocumentNumber("ID0100000000"))) {
            serials.seek(line[skuchb::cislouc]);
            if (!line[skuchb::zruseno])
                found << QString("%1 %2 %3 / %4 %5 #%6")
                             .arg(line[skuchb::kod].trimmed(), line[skuchb::lokace],
                                  line[skuchb::mnoz].toString(), line[skuchb::cena].toString(),
                                  line[skuchb::skstr] ? "T" : "F", serials[skschb::scislo].trimmed());
        }
        return found;
    };

    carry();

    const auto itemsInTheStore = [&] {
        QStringList found;
        for (const Record& item : nextBooks.lines(order))
            found << item[skpzhb::typ] + " " + item[skpzhb::lokace] + " " + item[skpzhb::dodano].toString() +
                         " / " + item[skpzhb::cena].toString();
        return found;
    };
    // The order takes the goods from the store at once, as the closed year had issued them.
    EXPECT_THAT(itemsInTheStore(), ElementsAre("SK 01 0 / 0", "SK UZ 6 / 120"));
    EXPECT_THAT(closingLines(), ElementsAre("M UZ 6 / 120 T #" + material));
    EXPECT_EQ(nextBooks.stock("M", "UZ"), 0_d);
    EXPECT_EQ(nextBooks.balance("121"), 120_d);
    EXPECT_EQ(nextBooks.balance("701"), -120_d);
    EXPECT_THAT(checkBooks(Database::at(nextFolder)), IsEmpty());

    carry();
    EXPECT_THAT(itemsInTheStore(), ElementsAre("SK 01 0 / 0", "SK UZ 6 / 120"));
    EXPECT_THAT(closingLines(), ElementsAre("M UZ 6 / 120 T #" + material)) << "a second run changes nothing";
    EXPECT_EQ(nextBooks.balance("121"), 120_d);

    nextBooks.on({2008, 1, 15}).permit(order, {{0, 2}});
    // Tied to its old line as every item of the older form is.
    EXPECT_THAT(nextBooks.layers("P"), ElementsAre("2 / 120.00 #" + books.lines(order)[0][skpzhb::cislopz]))
        << "the product costs what the order took";
    EXPECT_EQ(nextBooks.balance("121"), 0_d);
    EXPECT_THAT(checkBooks(Database::at(nextFolder)), IsEmpty());
    Clock::set({});
}

} // namespace
} // namespace tavelorn
