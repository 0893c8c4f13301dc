// The lines of the Intrastat statement summed from invoice items, called as a report definition's formula
// calls it, over headers, items and code lists written straight into the store; each total worked by hand.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/skcelk.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uccpze.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/error.h"
#include "platform/values/structure.h"
#include "reports/module.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::UnorderedElementsAre;

class IntrastatSummary : public testing::Test {
protected:
    IntrastatSummary() {
        session().gdatum = Date(2026, 3, 16);
        const Unit stock = firm.unit("SK");
        Cursor tariffs = stock.open(skcelk::table);
        for (const auto& [code, name, unit] : {std::tuple{"8471300000", "Přenosné počítače", "KS"},
                                               {"2204210000", "Víno", "LTR"},
                                               {"7308900000", "Konstrukce", "ZZZ"},
                                               {"3926909700", "Plasty", ""},
                                               {"9403600000", "Nábytek", "PR"}})
            tariffs.insert({{skcelk::celklas, code}, {skcelk::popis, name}, {skcelk::cmj, unit}});
        Cursor units = stock.open(skkusy::table, "mjedn");
        if (units.seek("ks"))
            units.update({{skkusy::celkod, "KS"}});
        else
            units.insert({{skkusy::mjedn, "ks"}, {skkusy::celkod, "KS"}});
        stock.open(skkusy::table).insert({{skkusy::mjedn, "pár"}, {skkusy::celkod, "PR"}});
        stock.open(skdjed::table)
            .insert(
                {{skdjed::kod, "WINE"}, {skdjed::mjedn, "LTR"}, {skdjed::dmnoz, Decimal::fromScaled(75, 2)}});
        firm.unit("UC").open(uccpze::table).insert({{uccpze::zeme, "NEMECKO"}, {uccpze::celkod, "DE"}});

        item("NB", "  8471300000", "NEMECKO", Decimal::fromScaled(21234, 4));
        item("WINE", "2204210000", "CZ", Decimal::fromScaled(8, 1));
        item("BEAM", "7308900000", "XX", 100);
        item("PLAST", "3926909700", "DE", Decimal::fromScaled(5, 4));
        item("CHAIR", "9403600000", "CZ", 5);
        item("MISC", "1111111111", "DE", 1);
    }

    ~IntrastatSummary() override { registry().call("RMINTRAST"); }

    void item(const QString& code, const QString& tariff, const QString& origin, Decimal mass) const {
        firm.unit("SK")
            .open(skcisl::table)
            .insert({{skcisl::kod, code},
                     {skcisl::celklas, tariff},
                     {skcisl::zemep, origin},
                     {skcisl::hmotnost, mass}});
    }

    DocumentNumber header(int serial, const QString& vatNumber, const QString& currency) const {
        const DocumentNumber number("FV", "01", serial);
        firm.unit("FV")
            .open(sypohb::table)
            .insert({{sypohb::doklad, number},
                     {sypohb::dic, vatNumber},
                     {sypohb::mena, currency},
                     {sypohb::phdat, Date(2026, 3, 2)}});
        return number;
    }

    struct Line {
        QString code;
        bool receipt;
        Decimal quantity;
        QString unit;
        Decimal amount;
        Decimal distributed = 0;
        QString distributionUnit = {};
        QString description = {};
    };

    void line(const DocumentNumber& document, const Line& line) {
        firm.unit("SK")
            .open(skuchb::table)
            .insert({{skuchb::cislouc, document.text() + QString::number(++lines_).rightJustified(8, u'0')},
                     {skuchb::kod, line.code},
                     {skuchb::skstr, line.receipt},
                     {skuchb::mnoz, line.quantity},
                     {skuchb::mjedn, line.unit},
                     {skuchb::distmnoz, line.distributed},
                     {skuchb::distjedn, line.distributionUnit},
                     {skuchb::dcena, line.amount},
                     {skuchb::popis, line.description}});
    }

    int lines_ = 0;

    static Decimal d(const char* text) { return *Decimal::parse(std::string_view(text)); }

    static QStringList result() {
        QStringList all;
        if (!workAreas::find("DocIntrastat"))
            return {"not open"};
        Cursor rows = workAreas::get("DocIntrastat").clone();
        for (const Record& row : rows.all()) {
            QStringList values;
            for (const char* field :
                 {"CELKLAS", "DIC", "ZEMEP", "SKSTR", "HMOTNOST", "MNOZ", "CENA", "POPIS"}) {
                const Value value = row.value(field);
                const QString text = value.is(ValueType::Number) ? czech::plainNumber(value.as<Decimal>(), 0)
                                                                 : value.as<QString>().trimmed();
                values << (text.isEmpty() ? "-" : text);
            }
            all << values.join(u' ');
        }
        return all;
    }

    const TestFirm firm{{registerReports}};
};

TEST_F(IntrastatSummary, InvoiceLinesAreSummedByTariffStateOriginAndDirection) {
    const DocumentNumber german = header(1, "DE123456789", "Kč");
    const DocumentNumber austrian = header(2, "  AT987654321", "Kč");
    // Computers: 3 × 2,1234 = 6,3702 → 6,370 and 2 × 2,1234 → 4,247, together 10,617 → 11 kg; the units are
    // the customs unit's own; 30 000,50 → 30 001 and 20 000,50 → 20 001 rounded each before they are added.
    line(german, {"NB", false, 3, "ks", d("30000.5")});
    line(german, {"NB", false, 2, "ks", d("20000.5")});
    line(german, {"NB", true, 1, "ks", 10000}); // a receipt: a row of its own
    // Wine in bottles, its supplementary unit through the item's alternative unit: 12 × 0,75 = 9 l; the mass
    // is that of the twelve bottles, 12 × 0,8 = 9,6 → 10 kg.
    line(austrian, {"WINE", false, 12, "bal", 1500});
    // Steel with no supplementary unit: mass and value only; its country of origin is unknown.
    line(austrian, {"BEAM", false, 2, "ks", 8000});
    // Plastics with an empty supplementary unit: 1 000 pieces of 0,0005 kg, 0,5 kg → 1 kg.
    line(austrian, {"PLAST", false, 1000, "ks", d("999.49")});
    // Chairs in pairs: 4 pairs as the line's unit, 5 pairs as its distribution unit (10 chairs of 5 kg), 2
    // pairs credited: mass 20 + 50 − 10, quantity 4 + 5 − 2, value 400 + 500 − 200, the credit taking back
    // its value with its mass and quantity.
    line(german, {"CHAIR", false, 4, "pár", 400});
    line(german, {"CHAIR", false, 10, "ks", 500, 5, "pár"});
    line(german, {"CHAIR", false, -2, "pár", -200});
    // A code that the tariff does not list: taken as it is, described by the line.
    line(german, {"MISC", false, 3, "ks", 300, 0, "", "Drobné zboží"});
    // Left out: an item that the items lack, and a line whose document has no header.
    line(german, {"GHOST", false, 1, "ks", 777});
    line(DocumentNumber("FV", "01", 99), {"NB", false, 1, "ks", 888});

    EXPECT_EQ(Formula("RMINTRAST()").evaluate(), Value(true));
    workAreas::close("zdroj");
    workAreas::add("zdroj", firm.unit("SK").open(skuchb::table));
    workAreas::select("zdroj");
    EXPECT_EQ(Formula("GENINTRAST()").evaluate(), Value(true));
    EXPECT_EQ(workAreas::selected(), "DOCINTRASTAT");
    EXPECT_THAT(result(),
                UnorderedElementsAre(
                    "8471300000 DE DE 2 11 5 50002 Přenosné počítače",
                    "8471300000 DE DE 1 2 1 10000 Přenosné počítače", "2204210000 AT CZ 2 10 9 1500 Víno",
                    "7308900000 AT - 2 200 0 8000 Konstrukce", "3926909700 AT DE 2 1 1000 999 Plasty",
                    "9403600000 DE CZ 2 60 7 700 Nábytek", "1111111111 DE DE 2 3 3 300 Drobné zboží"));

    // Open already: only selected; then removed, and nothing left to remove.
    line(german, {"NB", false, 1, "ks", 5});
    workAreas::select("zdroj");
    Formula("GENINTRAST()").evaluate();
    EXPECT_EQ(workAreas::selected(), "DOCINTRASTAT");
    EXPECT_EQ(workAreas::get("DocIntrastat").rowCount(), 7);
    EXPECT_EQ(Formula("RMINTRAST()").evaluate(), Value(true));
    EXPECT_FALSE(workAreas::find("DocIntrastat"));
    EXPECT_EQ(Formula("RMINTRAST()").evaluate(), Value(true));

    // Within the source's filter: the receipts alone.
    workAreas::get("zdroj").setFilter(Formula("SKSTR"));
    workAreas::select("zdroj");
    Formula("GENINTRAST()").evaluate();
    EXPECT_THAT(result(), UnorderedElementsAre("8471300000 DE DE 1 2 1 10000 Přenosné počítače"));
}

/// Chairs counted in pairs (the customs unit "PR" is the firm's "pár"), a line of 6 pieces with no
/// distribution unit and no alternative unit "PR" of the item: the quantity is the line's own 6; 6 × 5 kg =
/// 30 kg.
TEST_F(IntrastatSummary, ALineInAnotherUnitWithoutAnAlternativeOneKeepsItsQuantity) {
    line(header(1, "DE123456789", "Kč"), {"CHAIR", false, 6, "ks", 600});
    workAreas::close("zdroj");
    workAreas::add("zdroj", firm.unit("SK").open(skuchb::table));
    workAreas::select("zdroj");
    EXPECT_EQ(Formula("GENINTRAST()").evaluate(), Value(true));
    EXPECT_THAT(result(), UnorderedElementsAre("9403600000 DE CZ 2 30 6 600 Nábytek"));
}

TEST_F(IntrastatSummary, ALineInACurrencyWithoutACustomsRateStopsTheStatement) {
    // Taken at a rate of 1, 100 of a foreign currency would stand in the statement as 100 Kč: the statement
    // is refused instead, naming the currency, and nothing is left that could be printed as complete.
    const DocumentNumber german = header(1, "DE123456789", "Kč");
    const DocumentNumber slovak = header(3, "SK2020111111", "XYZ");
    line(german, {"NB", false, 1, "ks", 300});
    line(slovak, {"NB", false, 1, "ks", 100});
    workAreas::close("zdroj");
    workAreas::add("zdroj", firm.unit("SK").open(skuchb::table));
    workAreas::select("zdroj");
    {
        ScriptedPrompter script;
        script.expect("XYZ");
        Formula("GENINTRAST()").evaluate();
        script.verify();
    }
    const QStringList left = result();
    EXPECT_TRUE(left.isEmpty() || left == QStringList{"not open"}) << left.join("; ").toStdString();
}

TEST_F(IntrastatSummary, TheStatementHasItsFieldsAndTag) {
    const DocumentNumber german = header(1, "DE123456789", "Kč");
    line(german, {"NB", false, 1, "ks", 300});
    workAreas::close("zdroj");
    workAreas::add("zdroj", firm.unit("SK").open(skuchb::table));
    workAreas::select("zdroj");
    Formula("GENINTRAST()").evaluate();
    QStringList structure;
    for (const FieldDefinition& field : workAreas::get("DocIntrastat").shape()->structure()->fields())
        structure << (field.name.toUpper() + u' ' + field.typeText());
    EXPECT_EQ(structure.join("; "), "CELKLAS C 10; DIC C 2; ZEMEP C 2; SKSTR C 1; HMOTNOST N 14,3; MNOZ N 9; "
                                    "CENA N 14; POPIS C 80");
    EXPECT_TRUE(workAreas::get("DocIntrastat").hasTag("celklas"));
}

TEST_F(IntrastatSummary, AQuantityBeyondNineDigitsIsRefusedNotCut) {
    // The statement's quantity has nine digits: 999 999 999 pieces stand whole, one more stops the statement
    // with a message naming the field, and no statement is left that would show a cut quantity.
    const DocumentNumber german = header(1, "DE123456789", "Kč");
    line(german, {"MISC", false, 999999999, "ks", 100, 0, "", "Drobné zboží"});
    workAreas::close("zdroj");
    workAreas::add("zdroj", firm.unit("SK").open(skuchb::table));
    workAreas::select("zdroj");
    EXPECT_EQ(Formula("GENINTRAST()").evaluate(), Value(true));
    EXPECT_THAT(result(), UnorderedElementsAre("1111111111 DE DE 2 999999999 999999999 100 Drobné zboží"));
    EXPECT_EQ(Formula("RMINTRAST()").evaluate(), Value(true));

    line(german, {"MISC", false, 1, "ks", 1, 0, "", "Drobné zboží"});
    workAreas::select("zdroj");
    try {
        Formula("GENINTRAST()").evaluate();
        ADD_FAILURE() << "a quantity of 1 000 000 000 was taken";
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("MNOZ"));
    }
    EXPECT_THAT(result(), UnorderedElementsAre("not open"));
}

} // namespace
} // namespace tavelorn
