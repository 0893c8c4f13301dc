// The statement by cost centre and project, shown from the report generator as the user opens it from the
// menu, over journal lines written straight into the store, each total worked by hand.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class CostCentreStatement : public testing::Test {
protected:
    CostCentreStatement() {
        shell.logIn();
        // Accounts of the chart: 221 and 311 assets, 321 a liability, 501 an expense, 602 a revenue, 0 a
        // heading.
        line("221", true, 100, "S1", "P1");
        line("311", false, 100, "S1", "P1");
        line("501", true, 40, "S1", "P2");
        line("602", true, 7, "S1", "P2");
        line("321", false, 40, "S2", "P1");
        line("602", false, 30, "", "");
        line("0", true, 5, "", "");
        line("221", true, 999, "S1", "P1", true); // cancelled: the definition's base condition leaves it out
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    static void line(const QString& account, bool debit, int amount, const QString& centre,
                     const QString& project, bool cancelled = false) {
        const DocumentNumber document =
            openHeaders(journal()).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}},
                                          WriteContext(journal()))[sypohb::doklad];
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "B"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::castka, amount},
                     {uckohb::stredisko, centre},
                     {uckohb::projekt, project},
                     {uckohb::zruseno, cancelled}},
                    WriteContext(journal()));
    }

    static QString shown(const Value& value) {
        if (value.is(ValueType::Number))
            return value.as<Decimal>().toString(0);
        const QString text = value.as<QString>().trimmed();
        return text.isEmpty() ? "-" : text;
    }

    /// The rows of the result that the report generator shows.
    static QStringList result(const QStringList& fields) {
        QStringList all;
        if (!workAreas::find("DocUcStPro"))
            return {"no result"};
        Cursor rows = workAreas::get("DocUcStPro").clone();
        for (const Record& row : rows.all()) {
            QStringList values;
            for (const QString& field : fields)
                values << shown(row.value(field));
            all << values.join(u' ');
        }
        return all;
    }

    void criterion(int row, const QString& value) {
        user.clickCell("vyber", row, "Dle")
            .clickCell("vyber", row, "Hodnota")
            .press("CTRL+A")
            .type(value + "\t");
    }

    void untick(int row) { user.clickCell("vyber", row, "Dle"); }

    TestShell shell;
    User& user = shell.user;
};

const QStringList sums{"STREDISKO", "PROJEKT", "AMD", "ADAL", "PMD", "PDAL", "NMD", "NDAL", "VMD", "VDAL"};

TEST_F(CostCentreStatement, TheCriteriaDecideWhatTheRowsAreFor) {
    user.choose("Účetnictví", "Sestavy", "Střediska a zakázky");
    EXPECT_THAT(user.column("vyber", "Položka pro výběr"),
                ElementsAre("Datum zápisu", "Středisko", "Zakázka", "Účet"));

    // Neither named: a row per pair, the lines without either forming one of their own; the heading
    // account 0 adds to no sum, a debit on a revenue goes to VMD.
    user.click("Zobrazit");
    EXPECT_THAT(result(sums), ElementsAre("- - 0 0 0 0 0 0 0 30", "S1 P1 100 100 0 0 0 0 0 0",
                                          "S1 P2 0 0 0 0 40 0 7 0", "S2 P1 0 0 0 40 0 0 0 0"));
    user.click("Zavřít");

    // Cost centres beginning with S: a row per cost centre, its projects summed.
    criterion(1, "S");
    user.click("Zobrazit");
    EXPECT_THAT(result(sums), ElementsAre("S1 - 100 100 0 0 40 0 7 0", "S2 - 0 0 0 40 0 0 0 0"));
    user.click("Zavřít");

    // Projects alone.
    untick(1);
    criterion(2, "P");
    user.click("Zobrazit");
    EXPECT_THAT(result(sums), ElementsAre("- P1 100 100 0 40 0 0 0 0", "- P2 0 0 0 0 40 0 7 0"));
    user.click("Zavřít");

    // Both: pairs again.
    criterion(1, "S");
    user.click("Zobrazit");
    EXPECT_THAT(result(sums),
                ElementsAre("S1 P1 100 100 0 0 0 0 0 0", "S1 P2 0 0 0 0 40 0 7 0", "S2 P1 0 0 0 40 0 0 0 0"));
    user.click("Zavřít");
    user.click("Skončit");
    EXPECT_FALSE(workAreas::find("DocUcStPro")) << "removed as the report generator closes";
}

TEST_F(CostCentreStatement, AGroupOfOneLineShowsItsTypeAndSides) {
    user.choose("Účetnictví", "Sestavy", "Střediska a zakázky");
    criterion(3, "6");
    user.click("Zobrazit");
    EXPECT_THAT(result({"UCETTYP", "STREDISKO", "PROJEKT", "MD", "DAL", "VMD", "VDAL"}),
                ElementsAre("V - - 0 30 0 30", "V S1 P2 7 0 7 0"));
    user.click("Zavřít");

    // A cost centre that no line has: nothing to show, and nothing left behind.
    untick(3);
    criterion(1, "X");
    user.click("Zobrazit").sees("Zadaným podmínkám neodpovídá žádný záznam.").click("OK");
    EXPECT_THAT(result(sums), testing::IsEmpty());
    user.click("Skončit");
    EXPECT_FALSE(workAreas::find("DocUcStPro"));
}

} // namespace
} // namespace tavelorn
