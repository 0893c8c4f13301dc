// What the output check of personalised cards lists: the records of the data and mailing steps of an order of
// the personalisation unit, or of its whole collective project.

#include "cards/records/operation_records.h"
#include "core/writes/row_writes.h"
#include "counting_plant.h"
#include "handles/syjedn.h"
#include "handles/vypreb.h"
#include "handles/vyprty.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct OutputCheckList : CountingPlant {
    OutputCheckList() {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("VY", "01");
        units.insert(Record(units.record()).set({{syjedn::jednno, "02"}, {syjedn::nazev, "Personalizace"}}));
    }
    DocumentNumber header(const QString& serial, const QString& project, const QString& product) {
        const Unit personalisation(firm.database(), "VY", "02");
        Cursor headers = openHeaders(personalisation);
        Record row = headers.newRecord();
        row.set({{sypohb::vcislo, serial}, {sypohb::projekt, project}, {sypohb::kodsest, product}});
        return DocumentNumber(MainIns(headers, row, WriteContext(personalisation))[sypohb::doklad]);
    }
    void write(const DocumentNumber& to, std::vector<Measure> measures, Date on) {
        const Unit unit = books.unitOf(order);
        appendRecords(unit, to, {.measures = std::move(measures), .booking = bookingFor(unit, "", on, "R")});
    }
    QStringList shown() { return user.text("vysledek").split('\n'); }
};

TEST_F(OutputCheckList, QuantitiesAreWholeInGroupsOfThreeAndTextsAndPeopleWithoutTheirBlanks) {
    // 1,234,567 in groups, 99,999,999 the largest a record holds, 1.6 rounded to 2; the type's text
    // and the person are shown without their blanks.
    const DocumentNumber single = header("PERS-101", "P1", "KP-DEBET");
    write(single, {{"DA-EMB", 1234567}, {"DA-MP", 99999999}, {"PL-OBALKY", Decimal::fromScaled(16, 1)}},
          Date(2025, 12, 31));
    Cursor types = books.unitOf(order).open(vyprty::table);
    types.insert({{vyprty::korvaoptyp, "DA-EMB"}, {vyprty::popis, "  Embossing  "}});
    for (Cursor records = books.unitOf(order).open(vypreb::table); !records.atEnd(); records.next())
        if (records[vypreb::doklad] == single)
            records.update({{vypreb::zadaval, QString("  NOVAK")}});

    openFor("stkorvavystkpers", DocumentNumber(), {});
    choose("PERS-101");
    EXPECT_THAT(shown(),
                ElementsAre("Datifikace", "31.12.2025 - Embossing: 1 234 567 NOVAK",
                            "31.12.2025 - DA-MP: 99 999 999 NOVAK", "31.12.2025 - PL-OBALKY: 2 NOVAK"));
    EXPECT_TRUE(user.isReadOnly("vysledek") || !user.isEnabled("vysledek"));
    user.click("Zavřít");
}

TEST_F(OutputCheckList, ACollectivePersonalisationTakesItsProjectsOrdersInTheOrderOfTheirNumbers) {
    // PPERSON orders of project P1: two of them (one PPERSON-B), a PPOLY of the same project and a PPERSON of
    // P2 left out. The data of both, order by order, then their mailing.
    const DocumentNumber first = header("PERS-201", "P1", "PPERSON");
    const DocumentNumber second = header("PERS-202", "P1", "PPERSON-B");
    const DocumentNumber poly = header("PERS-203", "P1", "PPOLY");
    const DocumentNumber elsewhere = header("PERS-204", "P2", "PPERSON");
    write(second, {{"DA-MP", 20}, {"PL-OBALKY", 21}}, Date(2025, 2, 4));
    write(first, {{"PL-OBALKY", 11}, {"DA-MP", 10}}, Date(2025, 2, 3));
    write(poly, {{"DA-MP", 30}}, Date(2025, 2, 5));
    write(elsewhere, {{"DA-MP", 40}}, Date(2025, 2, 5));

    openFor("stkorvavystkpers", DocumentNumber(), {});
    choose("PERS-202");
    const QString who = " " + session().gaktjmeno;
    EXPECT_THAT(shown(),
                ElementsAre("Datifikace", "03.02.2025 - DA-MP: 10" + who, "04.02.2025 - DA-MP: 20" + who,
                            "03.02.2025 - PL-OBALKY: 11" + who, "04.02.2025 - PL-OBALKY: 21" + who));
    // An order without records of either step lists the heading alone; an emptied S/N changes nothing.
    choose("PERS-204");
    EXPECT_THAT(shown(), ElementsAre("Datifikace", "05.02.2025 - DA-MP: 40" + who));
    user.retype("vcislo", "").press("TAB");
    EXPECT_THAT(shown(), ElementsAre("Datifikace", "05.02.2025 - DA-MP: 40" + who));
    const DocumentNumber bare = header("PERS-205", "P3", "KP-DEBET");
    (void)bare;
    choose("PERS-205");
    EXPECT_THAT(shown(), ElementsAre("Datifikace"));
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
