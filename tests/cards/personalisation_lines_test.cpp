// The personalisation window's captions, its totals' grouping and its minutes on a table that keeps them in
// columns, at the card plant's order K2026-001.

#include "card_plant.h"
#include "cards/records/operation_records.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct PersonalisationLines : CardPlant {
    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvadati", "stkorvadati"}); });
        user.type("vcislo", "K2026-001").press("TAB");
    }
    User user;
};

/// An operation table brought over from an installation that keeps the minutes in columns.
struct PersonalisationWithTimeColumns : PersonalisationLines {
    PersonalisationWithTimeColumns() {
        const Unit unit = books.unitOf(order);
        TableDefinition definition = firm.database().definition(unit.tableName(vypreb::table));
        for (const char* column : {"DOBA", "PRIPR"})
            definition.fields.push_back(FieldDefinition::parse(column, "N 8,0"));
        firm.database().alter(definition);
    }
    /// The order's rows as "code quantity processing+preparation".
    QStringList rows() const {
        QStringList written;
        for (const Record& row : books.unitOf(order).open(vypreb::table).all())
            written << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0) + " " +
                           row.value("DOBA").as<Decimal>().toString(0) + "+" +
                           row.value("PRIPR").as<Decimal>().toString(0);
        return written;
    }
};

TEST_F(PersonalisationLines, TheWindowNamesItsLines) {
    open();
    for (const char* text :
         {"Jednobarevný termoprint", "CMYK termoprint", "Embossing", "Kódování magnetické pásky",
          "Jednobarevný termoprint+kódování MP", "CMYK termoprint + kódování MP", "Embossing + kódování MP",
          "Oboustranný tisk",
          "Doba zpracování (v min.):", "Doba přípravy (v min.):", "Pomocník při personalizaci"})
        user.sees(text);
    user.check("pomoc");
    user.sees("Pomoc při personalizaci");
    user.click("Zavřít");
}

// 1,234,567 one-sided and 1 two-sided one-colour cards: 1,234,568, shown in groups of thousands.
TEST_F(PersonalisationLines, ATotalIsShownInGroupsOfThousands) {
    const Unit unit = books.unitOf(order);
    appendRecords(unit, order,
                  {.operation = Operation("DA"),
                   .measures = {{"DA-TPJED1", 1234567}, {"DA-TPJED2", 1}},
                   .booking = bookingFor(unit, {}, Date(2026, 3, 2), "R")});
    open();
    const QString shown = user.text("tpj1");
    EXPECT_EQ(QString(shown).remove(QRegularExpression("\\s")), "1234568");
    EXPECT_NE(shown, "1234568") << "grouped";
    user.click("Zavřít");
}

// Embossing with coding and CMYK with coding: the CMYK line comes first in the save, so it carries the
// minutes. A later save of nothing but minutes has no quantity row to put them on; rather than lose them,
// they stand on a row of their own with a quantity of 0, as in every entry window of the plant.
TEST_F(PersonalisationWithTimeColumns, TheMinutesGoOnTheFirstRowOfTheSaveOrOnARowOfTheirOwn) {
    open();
    user.type("embmp0", "20").type("tp4mp0", "100").type("rezie0", "30").type("pripr", "10");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(rows(), ElementsAre("DA-TPCMYKMP1 100 30+10", "DA-EMBMP 20 0+0"));

    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "10,000");
    user.type("rezie0", "5").type("pripr", "5").pick("smena", "R").click("Uložit");
    EXPECT_THAT(rows(), ElementsAre("DA-TPCMYKMP1 100 30+10", "DA-EMBMP 20 0+0", "DA-DOBA 0 5+5"));
}

} // namespace
} // namespace tavelorn
