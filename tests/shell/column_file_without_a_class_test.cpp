// The user's column file built at a first login while the grid columns' definitions keep no control class.

#include "handles/syfpdf.h"
#include "handles/syfpol.h"
#include "platform/tables/work_areas.h"
#include "shell_test.h"
#include "ui/grids/column_file.h"

#include <algorithm>

namespace tavelorn {
namespace {

struct ColumnFileWithoutAClass : ShellTest {
    /// Takes the field TRIDA out of the definitions of the grid columns, and answers the widths of the
    /// columns of the first defined view, with that view's code.
    std::pair<QString, std::map<QString, int>> dropTheClasses() {
        Database& main = Database::at("MAIN\\");
        TableDefinition columns = main.definition("SYFPOL00");
        EXPECT_NE(std::ranges::find(columns.fields, "TRIDA", &FieldDefinition::name), columns.fields.end());
        std::erase_if(columns.fields, [](const FieldDefinition& field) { return field.name == u"TRIDA"; });
        main.alter(columns);
        Cursor defined = main.open("SYFPOL00");
        EXPECT_TRUE(defined.top());
        const QString view = defined[syfpol::zobrazeni];
        std::map<QString, int> widths;
        for (const Record& column : defined.all())
            if (column[syfpol::zobrazeni] == view)
                widths[column[syfpol::systpole]] = column[syfpol::sirka];
        return {view, widths};
    }
    /// Logs in a user who has no column file yet, so that the login builds it.
    Cursor& logInAnew() {
        const QString before = rowOf()[sylusk::prstsoub].trimmed();
        EXPECT_TRUE(before.isEmpty() || !tableExists(before)) << "the user has no column file yet";
        shell.logIn();
        EXPECT_TRUE(tableExists(session().columnFile));
        return workAreas::get("ufiltry");
    }
};

// By hand: the column file takes the field TRIDA only when the definitions have it as it is built; here they
// have not, so neither has the file.
TEST_F(ColumnFileWithoutAClass, HasNoClassField) {
    dropTheClasses();
    Cursor& file = logInAnew();
    EXPECT_FALSE(file.has("TRIDA"));
    EXPECT_TRUE(file.has("SIRKA"));
}

// By hand: the views are copied all the same: every column of the first defined view stands in the file
// under that view's code, with its width.
TEST_F(ColumnFileWithoutAClass, StillTakesEveryView) {
    const auto [view, widths] = dropTheClasses();
    ASSERT_FALSE(widths.empty());
    Cursor& file = logInAnew();
    static constexpr Field<QString> zobrazeni{"ZOBRAZENI"}, systpole{"SYSTPOLE"};
    static constexpr Field<int> sirka{"SIRKA"};
    std::map<QString, int> copied;
    for (const Record& column : file.clone().all())
        if (column[zobrazeni] == view && widths.contains(column[systpole]))
            copied[column[systpole]] = column[sirka];
    EXPECT_EQ(copied, widths);
}

// By hand: a base field that still names a class gives the file nothing of it, and the file serves everything
// that reads it. The locations' list shows the five columns that its view shows; Název unticked in the
// chooser leaves the grid, and "Standard" gives it back. The export of the kinds of packaging offers their
// two fields under the view's headers.
TEST_F(ColumnFileWithoutAClass, ServesTheListsTheChooserAndTheExport) {
    dropTheClasses();
    openTable(syfpdf::table)
        .insert({{syfpdf::soubor, "JELO"}, {syfpdf::systpole, "LOKNAZEV"}, {syfpdf::trida, "vykaztext"}});
    logInAnew();
    for (const ViewColumn& column : userColumns("SKJELO01"))
        EXPECT_EQ(column.cellClass, QString()) << column.code.toStdString();
    const QStringList defined{"Lokace", "Název", "Zodpovídá", "Město", "Inventura"};
    user.choose("Číselníky", "Skladové", "Skladové lokace");
    EXPECT_EQ(user.headers("polozky"), defined);
    user.click("filtr").pick("seznam", "Název").click("Nastavit");
    EXPECT_EQ(user.headers("polozky"), (QStringList{"Lokace", "Zodpovídá", "Město", "Inventura"}));
    user.click("filtr").click("Standard").click("Nastavit");
    EXPECT_EQ(user.headers("polozky"), defined);
    user.closeWindow();

    command("GENCISL('SKOBCI', 'Obaly', '01', 'obalkod')").click("Aktualizovat").choose("Export do souboru…");
    EXPECT_EQ(user.title(), "Export položek číselníku");
    EXPECT_EQ(user.column("seznam", user.headers("seznam").value(0)), (QStringList{"Kód obalu", "Popis"}));
}

} // namespace
} // namespace tavelorn
