// The user's column file built at a first login while the grid columns' definitions keep no control class.

#include "handles/syfpol.h"
#include "platform/tables/work_areas.h"
#include "shell_test.h"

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
TEST_F(ColumnFileWithoutAClass, DISABLED_HasNoClassField) {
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

} // namespace
} // namespace tavelorn
