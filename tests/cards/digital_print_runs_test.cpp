// Runs of the digital press TD: the material that a run issues by the order's specification, a run on sheets
// printed before, the checks of a save and the totals of what the order already has.

#include "card_plant.h"
#include "cards/records/operation_records.h"
#include "handles/vyspec.h"
#include "handles/vytisk.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"

#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The press TD with 500 sheets of each of its plastics and its paper; each order plans 200 of each at TD.
struct DigitalPrintRuns : CardPlant {
    DigitalPrintRuns() {
        for (const char* code : {"KPKARTA", "KSKARTA", "PVC-LIC", "PVC-RUB", "PAPIR", "ODPADPLAST1"})
            books.addItem(code);
        books.addLocation("TD");
        books.write("FP", {{"PVC-LIC", 500, 1, "TD"}, {"PVC-RUB", 500, 1, "TD"}, {"PAPIR", 500, 1, "TD"}});
        firm.set("ZAPISODPAD", true, {"VY"});
    }

    DocumentNumber digitalOrder(const QString& serial, const QString& product,
                                const std::vector<std::pair<QString, QString>>& plan, Decimal parts = 0) {
        std::vector<Line> planned;
        for (const char* code : {"PVC-LIC", "PVC-RUB", "PAPIR"})
            planned.push_back(
                {.kod = code, .mnoz = 200, .price = 1, .lokace = "TD", .fields = {{skpzhb::cillok, "TD"}}});
        const DocumentNumber made = books.produce({product, 1000, 0}, planned);
        const Unit unit = books.unitOf(made);
        Cursor headers = openHeaders(unit);
        headers.seek(made);
        headers.update({{sypohb::vcislo, serial}, {sypohb::porident, parts}});
        for (const auto& [type, code] : plan)
            unit.open(vyspec::table)
                .insert({{vyspec::doklad, made}, {vyspec::typ, type}, {vyspec::kod, code}});
        return made;
    }

    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaindigo", "stkorvaindigo"}); });
    }
    void choose(const QString& serial) { user.retype("vcislo", serial).press("TAB"); }
    /// Processing minutes, good fronts, good backs, one-sided waste; the shift R; saved.
    void run(const QString& minutes, const QString& fronts, const QString& backs, const QString& waste) {
        user.retype("rezie0", minutes).retype("pkons", fronts).retype("zkons", backs).retype("podp", waste);
        user.pick("smena", "R");
    }

    /// The order's lines of the press's three materials that are no longer the planned 200.
    QStringList issued(const DocumentNumber& of) const {
        QStringList lines;
        for (const QString& line : items(of)) {
            const QString code = line.section(' ', 0, 0);
            if ((code == "PVC-LIC" || code == "PVC-RUB" || code == "PAPIR") &&
                line.section(' ', 1, 1) != "200.000")
                lines << line.section(' ', 0, 1);
        }
        return lines;
    }
    QStringList measures(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : books.unitOf(of).open(vypreb::table).all())
            if (row[vypreb::doklad] == of)
                rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0);
        return rows;
    }

    User user;
};

// The product's specification decides the material: paper in parts of its sheet, a back plastic alone, front and back
// of one plastic, a plastic card's or a sheet card's waste.
TEST_F(DigitalPrintRuns, EachRunIssuesTheMaterialOfItsSpecification) {
    const struct {
        QString product;
        std::vector<std::pair<QString, QString>> plan;
        Decimal parts;
        QString fronts, backs, waste;
        QStringList lines;
    } cases[]{
        // PORIDENT 250: a sheet gives 2 parts, 7 fronts take ceil(7 / 2) = 4 sheets.
        {"KARTA", {{"PAPIR", "PAPIR"}}, 250, "7", "0", "0", {"PAPIR 4.000"}},
        // Below 100 the sheet counts as one part.
        {"KARTA", {{"PAPIR", "PAPIR"}}, 50, "7", "0", "0", {"PAPIR 7.000"}},
        // Only a back plastic: B + W = 10 + 2.
        {"KARTA", {{"ZPLAST", "PVC-RUB"}}, 0, "0", "10", "2", {"PVC-RUB 12.000"}},
        // Front and back of one code on a plastic card: F + B + W = 5 + 4 + 1.
        {"KPKARTA", {{"PPLAST", "PVC-LIC"}, {"ZOPLAST", "PVC-LIC"}}, 0, "5", "4", "1", {"PVC-LIC 10.000"}},
        // Two plastics: the front takes F + W, the back B.
        {"KPKARTA",
         {{"POPLAST", "PVC-LIC"}, {"ZPLAST", "PVC-RUB"}},
         0,
         "5",
         "4",
         "1",
         {"PVC-LIC 6.000", "PVC-RUB 4.000"}},
        // A plastic card without a back plastic: the backs are printed on the front plastic, 5 + 4 + 1.
        {"KPKARTA", {{"PPLAST", "PVC-LIC"}}, 0, "5", "4", "1", {"PVC-LIC 10.000"}},
        // A sheet card without a back plastic: F + W; its backs take nothing.
        {"KSKARTA", {{"PPLAST", "PVC-LIC"}}, 0, "5", "4", "1", {"PVC-LIC 6.000"}},
        // No specification: nothing.
        {"KARTA", {}, 0, "5", "4", "1", {}},
    };
    int serial = 30;
    for (const auto& each : cases) {
        const QString sn = QString("K2026-%1").arg(++serial);
        const DocumentNumber made = digitalOrder(sn, each.product, each.plan, each.parts);
        open();
        choose(sn);
        run("30", each.fronts, each.backs, each.waste);
        user.click("Uložit");
        EXPECT_EQ(issued(made), each.lines) << sn.toStdString();
        user.click("Zavřít");
    }
}

// A run on sheets printed before writes its counter record signed "2-", its records, the overhead of its 60
// minutes and its waste, but takes no material.
TEST_F(DigitalPrintRuns, ARunOnPrintedSheetsIssuesNoMaterial) {
    const DocumentNumber made =
        digitalOrder("K2026-040", "KPKARTA", {{"PPLAST", "PVC-LIC"}, {"ZPLAST", "PVC-RUB"}});
    const QStringList before = items(made);
    open();
    choose("K2026-040");
    run("60", "40", "35", "5");
    user.tabTo("typtisku").press("DOWN");
    EXPECT_EQ(user.text("typtisku"), "Tisk na již potištěné šity");
    user.click("Uložit");
    EXPECT_THAT(measures(made), ElementsAre("TD-LIC 40", "TD-RUB 35", "TD-ODPAD1 5", "TD-DOBA 60"));
    const std::vector<Record> runs = books.unitOf(made).open(vytisk::table).all().records();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(QString(runs.front()[vytisk::zadaval]), "2-" + session().gaktjmeno);
    EXPECT_EQ(runs.front()[vytisk::ppocs], 0);
    EXPECT_EQ(runs.front()[vytisk::odpad2], 0);
    EXPECT_EQ(runs.front()[vytisk::datzada], Clock::today());
    EXPECT_THAT(issued(made), IsEmpty());
    QStringList added = items(made).mid(before.size());
    EXPECT_THAT(added, ElementsAre("3-11 1.000 200.00 200.00", "3-01 1.000 100.00 100.00",
                                   "ODPADPLAST1 5.000 1.00 5.00 příjem"));
    EXPECT_EQ(user.text("typtisku"), "Tisk na čisté šity") << "the cleared window starts at clean sheets";
    user.click("Zavřít");
}

// Each check refuses the save and writes neither a record nor a line; the waste without ZAPISODPAD gives no
// line.
TEST_F(DigitalPrintRuns, TheChecksRefuseInTheirOrderAndWasteNeedsItsRight) {
    const DocumentNumber made = digitalOrder("K2026-041", "KPKARTA", {{"PPLAST", "PVC-LIC"}});
    const QStringList before = items(made);
    open();
    user.click("pkons").sees("Zadejte číslo zakázky").sees("Chyba").click("OK");
    EXPECT_NE(user.focus(), "pkons");
    user.click("pripr");
    EXPECT_EQ(user.focus(), "pripr") << "the preparation time takes the focus without an order";
    choose("K2026-041");
    user.retype("rezie0", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
    user.retype("rezie0", "0")
        .retype("pripr", "-1")
        .press("TAB")
        .sees("Doba zpracování musí být > 0")
        .click("OK");
    EXPECT_EQ(user.focus(), "pripr");
    user.retype("pripr", "0");
    user.retype("podp", "-2").press("TAB").sees("Hodnota musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "podp");
    user.retype("podp", "0")
        .retype("rezie0", "0")
        .retype("pkons", "0")
        .retype("zkons", "0")
        .retype("podp", "0");
    user.click("Uložit").sees("Není zadána doba zpracování.").click("OK");
    user.retype("rezie0", "10").click("Uložit").sees("Je třeba zadat počet potuštěných šitů.").click("OK");
    user.retype("zkons", "3").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(measures(made), IsEmpty());
    EXPECT_THAT(books.unitOf(made).open(vytisk::table).all().records(), IsEmpty());
    EXPECT_EQ(items(made), before);

    firm.set("ZAPISODPAD", false, {"VY"});
    user.retype("podp", "2").pick("smena", "N").click("Uložit");
    EXPECT_THAT(measures(made), ElementsAre("TD-RUB 3", "TD-ODPAD1 2", "TD-DOBA 10"));
    EXPECT_THAT(items(made).filter("ODPADPLAST1"), IsEmpty());
    user.click("Zavřít");
}

TEST_F(DigitalPrintRuns, TheTotalsTakeTheirExactCodesAndTheBoxesTheirWidths) {
    const DocumentNumber made = digitalOrder("K2026-042", "KPKARTA", {{"PPLAST", "PVC-LIC"}});
    const Unit unit = books.unitOf(made);
    appendRecords(
        unit, made,
        {.operation = Operation("TD"),
         .measures = {{"TD-LIC", 5}, {"TD-RUB", 4}, {"TD-ODPAD1", 2}, {"TD-ODPAD10", 9}, {"TD-LIC", 1}},
         .minutes = {7, 3},
         .booking = bookingFor(unit, {}, Date(2026, 3, 1), "R"),
         .timesOn = {}});
    open();
    choose("K2026-042");
    EXPECT_EQ(user.text("pkons1"), "6");
    EXPECT_EQ(user.text("zkons1"), "4");
    EXPECT_EQ(user.text("podp1"), "2") << "TD-ODPAD10 is another code";
    EXPECT_EQ(user.text("rezie1"), "7,000");
    EXPECT_EQ(user.text("pripr1"), "3,000");
    for (const char* total : {"pkons1", "zkons1", "podp1", "rezie1", "pripr1"})
        EXPECT_TRUE(user.isReadOnly(total) || !user.isEnabled(total)) << total;
    for (const char* box : {"pkons", "zkons", "podp", "rezie0", "pripr"})
        EXPECT_EQ(user.text(box).remove(',').remove('0'), "") << box << " starts at zero";
    expectLargestNumbers(user,
                         {{"pkons", "99999999", "100000000"},
                          {"zkons", "99999999", "100000000"},
                          {"podp", "99999999", "100000000"},
                          {"rezie0", "99999999,999", "100000000"},
                          {"pripr", "9999,999", "10000"}},
                         " ,.");
    user.click("Zavřít");
}

/// The records table of a firm that keeps the minutes in columns.
struct DigitalPrintWithTimeColumns : DigitalPrintRuns {
    DigitalPrintWithTimeColumns() {
        const Unit unit = books.unitOf(order);
        TableDefinition definition = firm.database().definition(unit.tableName(vypreb::table));
        for (const char* column : {"DOBA", "PRIPR"})
            definition.fields.push_back(FieldDefinition::parse(column, "N 8,0"));
        firm.database().alter(definition);
    }
};

// No fronts: the backs' row is the first written and carries the 30 + 6 minutes; no time rows.
TEST_F(DigitalPrintWithTimeColumns, TheFirstQuantityRowWrittenCarriesTheTimes) {
    const DocumentNumber made = digitalOrder("K2026-043", "KPKARTA", {{"PPLAST", "PVC-LIC"}});
    open();
    choose("K2026-043");
    run("30", "0", "10", "2");
    user.retype("pripr", "6").click("Uložit");
    QStringList rows;
    for (const Record& row : books.unitOf(made).open(vypreb::table).all())
        if (row[vypreb::doklad] == made)
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0) + " " +
                        row.value("DOBA").as<Decimal>().toString(0) + "+" +
                        row.value("PRIPR").as<Decimal>().toString(0);
    EXPECT_THAT(rows, ElementsAre("TD-RUB 10 30+6", "TD-ODPAD1 2 0+0"));
    choose("K2026-043");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "6,000");
    user.click("Zavřít");
}

// An order that another user deleted while it stood in the window takes no records and no lines.
TEST_F(DigitalPrintRuns, AnOrderDeletedMeanwhileTakesNothing) {
    const DocumentNumber made = digitalOrder("K2026-044", "KPKARTA", {{"PPLAST", "PVC-LIC"}});
    open();
    choose("K2026-044");
    run("30", "10", "0", "0");
    ASSERT_TRUE(deletedMeanwhile(books, made));
    expectSaveRefusedWithout(user, made);
    EXPECT_THAT(measures(made), IsEmpty());
    EXPECT_THAT(books.unitOf(made).open(vytisk::table).all().records(), IsEmpty());
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
