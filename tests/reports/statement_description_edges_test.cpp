#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/ucvysu.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Statement definitions of the firm's own: "KRAJE" "Kraje" of three columns and "ABC" "Abeceda" of one.
class StatementDescriptionEdges : public testing::Test {
protected:
    StatementDescriptionEdges() {
        statement("KRAJE", "Kraje", 3);
        statement("ABC", "Abeceda", 1);
    }

    static void statement(const QString& code, const QString& name, int columns) {
        openTable(ucvyka::table)
            .insert({{ucvyka::vykaz, code},
                     {ucvyka::popis, name},
                     {ucvyka::maxr, 20},
                     {ucvyka::maxs, columns},
                     {ucvyka::zaokrtyp, "R"}});
    }

    static void link(const QString& code, const QString& account, int row, int column, int kind) {
        openTable(ucvypo::table)
            .insert({{ucvypo::vykaz, code},
                     {ucvypo::ucetno, account},
                     {ucvypo::radek, row},
                     {ucvypo::sloupec, column},
                     {ucvypo::typcastky, 3},
                     {ucvypo::typsouctu, 3},
                     {ucvypo::typzprac, kind}});
    }

    static void total(const QString& code, int part, int row, int kind) {
        openTable(ucvysu::table)
            .insert({{ucvysu::vykaz, code},
                     {ucvysu::radek, part},
                     {ucvysu::sumrad, row},
                     {ucvysu::typzprac, kind},
                     {ucvysu::uroven, 1}});
    }

    static QStringList described(const QStringList& fields) {
        QStringList rows;
        for (const Record& row : workAreas::get("DocUcVykPopis").clone().all()) {
            QStringList values;
            for (const QString& field : fields) {
                const Value value = row.value(field);
                values << (value.is(ValueType::Number) ? QString::number(value.as<Decimal>().toInt())
                                                       : value.text().trimmed());
            }
            rows << values.join(u'|');
        }
        return rows;
    }

    static QStringList structure() {
        QStringList fields;
        for (const FieldDefinition& field : workAreas::get("DocUcVykPopis").shape()->definition().fields)
            fields << field.name + " " + field.typeText();
        return fields;
    }

    const TestFirm firm{{registerRules, registerReports}};
};

/// Rows in the order of their numbers whatever order the lines come in, the name on each, the totals'
/// signs by their kind (0 and 1 add, 2 and 3 take away), and a text of sixty accounts cut at 200
/// characters.
TEST_F(StatementDescriptionEdges, TheRowsComeInTheirOrderWithTheirTextsCutAt200Characters) {
    link("KRAJE", "604", 7, 2, 6);
    link("KRAJE", "501", 2, 1, 2);
    QString long3;
    for (int i = 0; i < 60; ++i) {
        const QString account = QString("50000000%1").arg(i, 2, 10, QChar('0'));
        link("KRAJE", account, 3, 3, 1);
        long3 += "+" + account;
    }
    total("KRAJE", 2, 9, 0);
    total("KRAJE", 3, 9, 2);
    total("KRAJE", 7, 9, 3);
    total("KRAJE", 9, 2, 1);

    EXPECT_TRUE(registry().call("GENUCVYKPOPIS", {QString("KRAJE")}).logical());
    EXPECT_EQ(workAreas::selected().toUpper(), "DOCUCVYKPOPIS");
    EXPECT_THAT(structure(),
                ElementsAre("POPIS C 100", "RADEK N 3", "SL0 C 200", "SL1 C 200", "SL2 C 200", "SL3 C 200"));
    EXPECT_THAT(described({"RADEK", "POPIS", "SL0", "SL1", "SL2"}),
                ElementsAre("2|Kraje|+ř.9|+501|", "3|Kraje|||", "7|Kraje|||-604", "9|Kraje|+ř.2-ř.3-ř.7||"));
    const QStringList third = described({"SL3"});
    ASSERT_EQ(third.size(), 4);
    EXPECT_EQ(third[1], long3.left(200));

    // Open, it is only selected again: another code gives the same rows.
    registry().call("GENUCVYKPOPIS", {QString("ABC")});
    EXPECT_EQ(described({"POPIS"}).value(0), "Kraje");
    EXPECT_TRUE(registry().call("RMUCVYKPOPIS").logical());
    EXPECT_TRUE(registry().call("RMUCVYKPOPIS").logical());
    EXPECT_EQ(workAreas::find("DocUcVykPopis"), nullptr);

    // The code is compared padded to its width: the beginning of a code is no code.
    registry().call("GENUCVYKPOPIS", {QString("KRA")});
    EXPECT_EQ(workAreas::find("DocUcVykPopis"), nullptr);
}

/// Every statement that the list's filter leaves, under its code and name, in the order of the code and then
/// of the row number (row 10 after row 9), with ten account columns whatever the statement's own number.
TEST_F(StatementDescriptionEdges, TheListDescribesEachStatementByItsCodeAndRowNumber) {
    link("KRAJE", "311", 10, 1, 1);
    link("KRAJE", "321", 9, 3, 4);
    link("ABC", "221", 1, 1, 1);
    total("ABC", 1, 2, 1);
    workAreas::add("vykazy", openTable(ucvyka::table, "vykaz"))
        .setFilter(Formula("VYKAZ = 'ABC' .OR. VYKAZ = 'KRAJE'"));
    workAreas::select("vykazy");
    EXPECT_TRUE(registry().call("GENUCVYKAPOPIS").logical());
    EXPECT_EQ(workAreas::selected().toUpper(), "DOCUCVYKPOPIS");
    QStringList expected{"VYKAZ C 10", "POPIS C 100", "RADEK N 3", "SL0 C 200"};
    for (int column = 1; column <= 10; ++column)
        expected << QString("SL%1 C 200").arg(column);
    EXPECT_EQ(structure(), expected);
    EXPECT_THAT(described({"VYKAZ", "POPIS", "RADEK", "SL0", "SL1", "SL3"}),
                ElementsAre("ABC|Abeceda|1||+221|", "ABC|Abeceda|2|+ř.1||", "KRAJE|Kraje|9|||-321",
                            "KRAJE|Kraje|10||+311|"));
    registry().call("RMUCVYKPOPIS");
}

} // namespace
} // namespace tavelorn
