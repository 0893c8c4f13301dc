// The VAT codes and VAT-return lines that each change of the rates writes, held row by row: every code of
// every family, the composite codes' bindings, and the whole layout of return lines.

#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"
#include "handles/uckodp.h"
#include "handles/ucvdpp.h"
#include "handles/vkcisl.h"
#include "maintenance/maintenance_test.h"
#include "maintenance/utilities.h"
#include "maintenance/vatcodes/vat_migrations.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using testing::UnorderedElementsAreArray;

class VatCodeTables : public testing::Test {
protected:
    VatCodeTables() {
        firm.database().empty("UCDPHK01");
        firm.database().empty("UCVDPP01");
    }

    Cursor codes() const { return firm.database().open("UCDPHK01", "dphkod"); }
    void addCodes(const QStringList& list, const QString& account) const {
        for (const QString& code : list)
            codes().insert({{ucdphk::dphkod, code}, {ucdphk::ucetno, account}, {ucdphk::proc, Decimal(1)}});
    }
    /// A composite code as a firm keeps it: an account, the credit side only, and a statement box.
    void addComposites(const QStringList& list) const {
        for (const QString& code : list)
            codes().insert({{ucdphk::dphkod, code},
                            {ucdphk::popis, "Vlastní"},
                            {ucdphk::ucetno, "395"},
                            {ucdphk::dal, true},
                            {ucdphk::czakldal, 7}});
    }
    /// Rate, account, sides, the beginning of the description that the field holds, rounding, percentage and
    /// the bound codes.
    QString code(const QString& code) const {
        Cursor row = codes();
        if (!row.seek(code))
            return "none";
        return QString("%1|%2|%3%4|%5|%6 %7 %8|%9/%10")
            .arg(row[ucdphk::proc].toString(), row[ucdphk::ucetno], row[ucdphk::md] ? "M" : "",
                 row[ucdphk::dal] ? "D" : "", row[ucdphk::popis].trimmed(), row[ucdphk::plm].toString(),
                 row[ucdphk::zpzao], row[ucdphk::cproc].toString(), row[ucdphk::dphkmd].trimmed())
            .arg(row[ucdphk::dphkdal].trimmed());
    }
    static QString written(const QString& rate, const QString& account, const QString& sides,
                           const QString& description) {
        return QString("%1|%2|%3|%4|2 N 100|/").arg(rate, account, sides, description.left(descriptionWidth));
    }
    QStringList lines(const QString& layout) const {
        QStringList found;
        for (const Record& line : firm.database().open("UCVDPP01", "vykazdph").all())
            if (line[ucvdpp::vykazdph] == layout)
                found << QString("%1%2 %3/%4")
                             .arg(line[ucvdpp::dphkod].trimmed(), line[ucvdpp::ucstr] ? "T" : "F")
                             .arg(line[ucvdpp::radek])
                             .arg(line[ucvdpp::sloupec]);
        return found;
    }
    void addLine(const QString& layout, const QString& kod, bool debit, int line, int column) const {
        firm.database()
            .open("UCVDPP01")
            .insert({{ucvdpp::vykazdph, layout},
                     {ucvdpp::dphkod, kod},
                     {ucvdpp::ucstr, debit},
                     {ucvdpp::radek, line},
                     {ucvdpp::sloupec, column}});
    }
    void addItem(const QString& kod, const QString& purchase, const QString& sale) const {
        firm.database()
            .open("SKCISL01")
            .insert({{skcisl::kod, kod}, {skcisl::dphnak, purchase}, {skcisl::dphprod, sale}});
    }
    QString item(const QString& kod) const {
        Cursor row = firm.database().open("SKCISL01", "kod");
        if (!row.seek(kod))
            return "none";
        return row[skcisl::dphnak].trimmed() + "/" + row[skcisl::dphprod].trimmed();
    }

    static constexpr int descriptionWidth = 30; // what the code list's description holds
    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
};

// By hand: a firm that has every family's code of 20 % and of 14 % (account 343100 on T20) and all seven
// composite codes. Each family gets its code of 21 % and of 15 % from the table, all with the account of
// T20, hundredths, rounding "N" and 100 %; the composite codes lose their account, take the debit side only,
// are bound to the new codes and keep their description and statement box.
TEST_F(VatCodeTables, Of2013AreWrittenForEveryFamilyThatHadTheLastRates) {
    addCodes({"T20", "T14", "E20", "K20", "R20", "S20", "P20", "V20", "X20", "Z20", "G20", "M20"}, "343100");
    addCodes({"E14", "K14", "R14", "S14", "P14", "V14", "X14", "Z14", "G14", "M14"}, "343100");
    addComposites({"DEU", "SEU", "DZA", "SZA", "GZA", "GSN", "GZK"});

    initdph(firm.unit("SK"));

    const QString a = "343100";
    const std::pair<QString, QString> cases[]{
        {"T21", written("21", a, "MD", "tuzemsko se základní sazbou")},
        {"T15", written("15", a, "MD", "tuzemsko se sníženou sazbou")},
        {"E21", written("21", a, "MD", "pořízení z čl.zemí se zákl.sazbou")},
        {"K21", written("21", a, "M", "krácené tuzemsko se zákl.sazbou")},
        {"R21", written("21", a, "MD", "změna režimu - základní sazba")},
        {"S21", written("21", a, "MD", "služby ze čl.zemí EU")},
        {"P21", written("21", a, "MD", "tuzemsko se základní sazbou")},
        {"V21", written("21", a, "D", "tuzemsko se základní sazbou")},
        {"X21", written("21", a, "MD", "služby z nečl.zemí se zákl.sazbou")},
        {"Z21", written("21", a, "MD", "dovoz z nečl.zemí se zákl.sazbou")},
        {"G21", written("21", a, "MD", "Režim přenesení daňové povinnosti (§ 92) z.sazba")},
        {"M21", written("21", a, "M", "pořízení majetku - základní sazba")},
        {"E15", written("15", a, "MD", "pořízení z čl.zemí se sníž.sazbou")},
        {"K15", written("15", a, "M", "krácené tuzemsko se sníž.sazbou")},
        {"R15", written("15", a, "M", "změna režimu - snížená sazba")},
        {"S15", written("15", a, "MD", "služby ze čl.zemí EU")},
        {"P15", written("15", a, "MD", "tuzemsko se snížená sazbou")},
        {"V15", written("15", a, "D", "tuzemsko se snížená sazbou")},
        {"X15", written("15", a, "MD", "služby z nečl.zemí se sníž.sazbou")},
        {"Z15", written("15", a, "MD", "dovoz z nečl.zemí se sníž.sazbou")},
        {"G15", written("15", a, "MD", "Režim přenesení daňové povinnosti (§ 92) s.sazba")},
        {"M15", written("15", a, "MD", "pořízení majetku - snížená sazba")},
        {"DEU", "0||M|Vlastní|0  0|E21/E21"},
        {"SEU", "0||M|Vlastní|0  0|S21/S21"},
        {"DZA", "0||M|Vlastní|0  0|Z21/Z21"},
        {"SZA", "0||M|Vlastní|0  0|X21/X21"},
        {"GZA", "0||M|Vlastní|0  0|G21/G21"},
        {"GSN", "0||M|Vlastní|0  0|G15/G15"},
        {"GZK", "0||M|Vlastní|0  0|K21/G21"},
        {"T20", "1|343100|||0  0|/"}, // the old codes stay for the documents that carry them
        {"G14", "1|343100|||0  0|/"},
    };
    for (const auto& [kod, expected] : cases)
        EXPECT_EQ(code(kod), expected) << kod.toStdString();
    Cursor composite = codes();
    ASSERT_TRUE(composite.seek("GZK"));
    EXPECT_EQ(composite[ucdphk::czakldal], 7);
}

// By hand: the whole layout DPH2011 of the table, 42 rows, whether or not their codes exist. A line of T21
// on the credit side kept from before with line 99 in column 3 takes line 1 and keeps its column; a line of
// K21 on the debit side in column 2 is moved to column 3; a line of another layout stays.
TEST_F(VatCodeTables, Of2013WriteTheWholeReturnLayout) {
    addCodes({"T20"}, "343");
    addLine("DPH2011", "T21", false, 99, 3);
    addLine("DPH2011", "K21", true, 1, 2);
    addLine("DPH2009", "T21", false, 7, 0);

    initdph(firm.unit("SK"));

    EXPECT_THAT(lines("DPH2011"),
                UnorderedElementsAreArray({
                    "T21F 1/3",  "T21T 40/0", "E21F 3/0",  "E21T 43/0", "K21T 40/3", "P21F 1/0",  "P21T 40/0",
                    "S21F 5/0",  "S21T 43/0", "V21F 61/0", "X21F 12/0", "X21T 43/0", "Z21F 7/0",  "Z21T 43/0",
                    "G21F 10/0", "G21T 43/0", "M21T 47/0", "KM2T 47/3", "R21T 45/0", "T15F 2/0",  "T15T 41/0",
                    "E15F 4/0",  "E15T 44/0", "K15T 41/3", "P15F 2/0",  "P15T 41/0", "S15F 6/0",  "S15T 44/0",
                    "V15F 61/0", "X15F 13/0", "X15T 44/0", "Z15F 8/0",  "Z15T 44/0", "G15F 11/0", "G15T 44/0",
                    "G0F 25/0",  "G0SF 25/0", "E0F 20/0",  "SE0F 21/0", "SE9F 21/0", "ZZ0F 22/0", "Z0F 26/0",
                }));
    EXPECT_EQ(lines("DPH2009"), QStringList{"T21F 7/0"});
}

// By hand: each of the fourteen old domestic codes on an item card goes to 21 % or 15 %; codes of the
// other families and codes that only begin like an old one stay.
TEST_F(VatCodeTables, Of2013TakeEveryOldDomesticCodeOfAnItem) {
    const std::pair<QString, QString> cases[]{
        {"T22", "T21"}, {"T19", "T21"}, {"T20", "T21"}, {"P22", "P21"}, {"P19", "P21"},
        {"P20", "P21"}, {"T5", "T15"},  {"T9", "T15"},  {"T10", "T15"}, {"T14", "T15"},
        {"P5", "P15"},  {"P9", "P15"},  {"P10", "P15"}, {"P14", "P15"}, {"T50", "T50"},
        {"E20", "E20"}, {"K14", "K14"}, {"V10", "V10"}, {"", ""},
    };
    int number = 0;
    for (const auto& [old, expected] : cases)
        addItem(QString("I%1").arg(++number), old, old);
    addCodes({"T20"}, "343");

    initdph(firm.unit("SK"));

    number = 0;
    for (const auto& [old, expected] : cases)
        EXPECT_EQ(item(QString("I%1").arg(++number)), expected + "/" + expected) << old.toStdString();
}

// By hand: working on 1 January 2013, the first day after the gate, the firm is moved.
TEST_F(VatCodeTables, Of2013AreWrittenOnTheFirstDayOf2013) {
    addCodes({"T20"}, "343");
    addItem("A", "T20", "T10");
    session().gdatum = Date(2013, 1, 1);
    initdph(firm.unit("SK"));
    EXPECT_EQ(code("T21"), written("21", "343", "MD", "tuzemsko se základní sazbou"));
    EXPECT_EQ(item("A"), "T21/T15");
}

// By hand: a firm of 2011 that has every family's code of 19 % and 9 % (account 343200 on T19) and the four
// composite codes DEU, SEU, DZA, SZA. Block A writes the eighteen codes of 20 % and 10 %, all on both sides
// with the account of T19; no G or M code; the composites get their bound codes only and keep their
// account and sides. The 34 lines of DPH2009 are written; block B waits for 2012.
TEST_F(VatCodeTables, Of2010AreWrittenForEveryFamilyWithTheWholeLayout) {
    addCodes({"T19", "T9", "E19", "K19", "R19", "S19", "P19", "V19", "X19", "Z19"}, "343200");
    addCodes({"E9", "K9", "R9", "S9", "P9", "V9", "X9", "Z9", "G19", "M19"}, "343200");
    addComposites({"DEU", "SEU", "DZA", "SZA"});
    firm.database()
        .open("UCKODP01")
        .insert({{uckodp::kodp, "STARA"}, {uckodp::dphnak, "T9"}, {uckodp::dphprod, "P19"}});
    firm.database()
        .open("VKCISL01")
        .insert({{vkcisl::kod, "PRACE"}, {vkcisl::dphnak, "P9"}, {vkcisl::dphprod, "T19"}});
    session().gdatum = Date(2011, 6, 15);

    initdph2009(firm.unit("SK"));

    const QString a = "343200";
    const std::pair<QString, QString> cases[]{
        {"T20", written("20", a, "MD", "tuzemsko se základní sazbou")},
        {"T10", written("10", a, "MD", "tuzemsko se sníženou sazbou")},
        {"E20", written("20", a, "MD", "pořízení z čl.zemí se zákl.sazbou")},
        {"K20", written("20", a, "MD", "krácené tuzemsko se zákl.sazbou")},
        {"R20", written("20", a, "MD", "změna režimu - základní sazba")},
        {"S20", written("20", a, "MD", "služby ze čl.zemí EU")},
        {"P20", written("20", a, "MD", "tuzemsko se základní sazbou")},
        {"V20", written("20", a, "MD", "tuzemsko se základní sazbou")},
        {"X20", written("20", a, "MD", "služby z nečl.zemí se zákl.sazbou")},
        {"Z20", written("20", a, "MD", "dovoz z nečl.zemí se zákl.sazbou")},
        {"E10", written("10", a, "MD", "pořízení z čl.zemí se sníž.sazbou")},
        {"K10", written("10", a, "MD", "krácené tuzemsko se sníž.sazbou")},
        {"R10", written("10", a, "MD", "změna režimu - snížená sazba")},
        {"S10", written("10", a, "MD", "služby ze čl.zemí EU")},
        {"P10", written("10", a, "MD", "tuzemsko se snížená sazbou")},
        {"V10", written("10", a, "MD", "tuzemsko se snížená sazbou")},
        {"X10", written("10", a, "MD", "služby z nečl.zemí se sníž.sazbou")},
        {"Z10", written("10", a, "MD", "dovoz z nečl.zemí se sníž.sazbou")},
        {"G20", "none"},
        {"M20", "none"},
        {"T14", "none"},
        {"DEU", "0|395|D|Vlastní|0  0|E20/E20"},
        {"SEU", "0|395|D|Vlastní|0  0|S20/S20"},
        {"DZA", "0|395|D|Vlastní|0  0|Z20/Z20"},
        {"SZA", "0|395|D|Vlastní|0  0|X20/X20"},
    };
    for (const auto& [kod, expected] : cases)
        EXPECT_EQ(code(kod), expected) << kod.toStdString();

    Cursor group = firm.database().open("UCKODP01", "kodp");
    ASSERT_TRUE(group.seek("STARA"));
    EXPECT_EQ(group[uckodp::dphnak].trimmed() + "/" + group[uckodp::dphprod].trimmed(), "T10/P19");
    Cursor work = firm.database().open("VKCISL01", "kod");
    ASSERT_TRUE(work.seek("PRACE"));
    EXPECT_EQ(work[vkcisl::dphnak].trimmed() + "/" + work[vkcisl::dphprod].trimmed(), "P10/T20");

    EXPECT_THAT(lines("DPH2009"),
                UnorderedElementsAreArray({
                    "T20F 1/0",  "T20T 20/0", "T10F 2/0",  "T10T 21/0", "E20F 3/0",  "E20T 24/0", "E10F 4/0",
                    "E10T 25/0", "K20T 20/3", "K10T 21/3", "P20F 1/0",  "P20T 20/0", "P10F 2/0",  "P10T 21/0",
                    "R20T 26/0", "S20F 5/0",  "S20T 24/0", "S10F 6/0",  "S10T 25/0", "V20F 35/0", "V10F 35/0",
                    "X20F 11/0", "X20T 24/0", "X10F 12/0", "X10T 25/0", "Z20F 7/0",  "Z20T 22/0", "Z10F 8/0",
                    "Z10T 23/0", "A20F 9/0",  "A20T 24/0", "G20F 10/0", "G20T 24/0", "M20T 28/0",
                }));
    EXPECT_EQ(lines("DPH2011"), QStringList{});
}

// By hand: a firm of 2012 that has T20 (block A is done) and every family's code of 10 % (account 343200 on
// T10), with K20, and a G0S of its own beside no G0. Block B writes the seventeen rows of its table: the
// reverse-charge codes GZA, GSN, GZK without an account (an existing GZA keeps its 395), GSK with the
// account; G0 is appended as a row of its own and G0S, found whole, is rewritten. The 20 lines of DPH2011.
TEST_F(VatCodeTables, Of2012AreWrittenForEveryFamilyWithTheWholeLayout) {
    addCodes({"T20", "K20"}, "343100");
    addCodes({"T10", "E10", "K10", "R10", "S10", "V10", "X10", "Z10"}, "343200");
    addComposites({"GZA"});
    codes().insert({{ucdphk::dphkod, "G0S"}, {ucdphk::popis, "Vlastní"}, {ucdphk::proc, Decimal(5)}});
    session().gdatum = Date(2012, 3, 1);

    initdph2009(firm.unit("SK"));

    const QString a = "343200";
    const QString g = "Režim přenesení daňové povinnosti (§ 92e)";
    const auto bound = [&](const QString& account, const QString& description, const QString& debit,
                           const QString& credit) {
        return QString("0|%1|M|%2|2 N 100|%3/%4")
            .arg(account, description.left(descriptionWidth), debit, credit);
    };
    const std::pair<QString, QString> cases[]{
        {"T14", written("14", a, "MD", "tuzemsko se sníženou sazbou")},
        {"P14", written("14", a, "MD", "tuzemsko se sníženou sazbou")},
        {"G14", written("14", a, "", g + " s.sazba")},
        {"G20", written("20", a, "", g + " z.sazba")},
        {"G0", written("0", a, "D", g + " z.sazba")},
        {"G0S", written("0", a, "D", g + " s.sazba")},
        {"GZA", bound("395", g + ", z.sazba", "G20", "G20")},
        {"GSN", bound("", g + ", s.sazba", "G14", "G14")},
        {"GZK", bound("", g + ",kr.z.sazba", "K20", "G20")},
        {"GSK", bound(a, g + ",kr.s.sazba", "K14", "G14")},
        {"E14", written("14", a, "MD", "pořízení z čl.zemí se sníž.sazbou")},
        {"K14", written("14", a, "MD", "krácené tuzemsko se sníž.sazbou")},
        {"R14", written("14", a, "MD", "změna režimu - snížená sazba")},
        {"S14", written("14", a, "MD", "služby ze čl.zemí EU")},
        {"V14", written("14", a, "MD", "tuzemsko se sníženou sazbou")},
        {"X14", written("14", a, "MD", "služby z nečl.zemí se sníž.sazbou")},
        {"Z14", written("14", a, "MD", "dovoz z nečl.zemí se sníž.sazbou")},
        {"T21", "none"},
    };
    for (const auto& [kod, expected] : cases)
        EXPECT_EQ(code(kod), expected) << kod.toStdString();
    EXPECT_EQ(column(codes(), "DPHKOD").filter(QRegularExpression("^G0")).size(), 2);

    EXPECT_THAT(lines("DPH2011"),
                UnorderedElementsAreArray({
                    "T14F 2/0",  "T14T 41/0", "E14F 4/0",  "E14T 44/0", "K14T 41/3", "P14F 2/0",  "P14T 41/0",
                    "S14F 6/0",  "S14T 44/0", "V14F 61/0", "X14F 13/0", "X14T 44/0", "Z14F 8/0",  "Z14T 42/0",
                    "G20F 10/0", "G20T 43/0", "G14F 11/0", "G14T 44/0", "G0F 25/0",  "G0SF 25/0",
                }));
    EXPECT_EQ(lines("DPH2009"), QStringList{});
}

// By hand: without K20 and K10 block B writes neither GZK nor GSK, while GZA and GSN are appended.
TEST_F(VatCodeTables, Of2012BindTheReducedDeductionOnlyWhereItsCodesExist) {
    addCodes({"T20", "T10"}, "343");
    session().gdatum = Date(2012, 3, 1);
    initdph2009(firm.unit("SK"));
    EXPECT_EQ(code("GZK"), "none");
    EXPECT_EQ(code("GSK"), "none");
    EXPECT_NE(code("GZA"), "none");
    EXPECT_NE(code("GSN"), "none");
}

} // namespace
} // namespace tavelorn
