// The user's column file built at a first login while the grid columns' definitions keep no control class.

#include "handles/syfpol.h"
#include "platform/tables/work_areas.h"
#include "shell_test.h"

#include <algorithm>

namespace tavelorn {
namespace {

using ColumnFileWithoutAClass = ShellTest;

// By hand: the definitions of the grid columns lose their field TRIDA. The column file that the first login
// builds has no TRIDA either, and the views are still copied: every column of the first defined view stands
// in it under that view's code, with its width.
TEST_F(ColumnFileWithoutAClass, HasNoClassFieldAndTheViewsAreStillCopied) {
    Database& main = Database::at("MAIN\\");
    TableDefinition columns = main.definition("SYFPOL00");
    ASSERT_NE(std::ranges::find(columns.fields, "TRIDA", &FieldDefinition::name), columns.fields.end());
    std::erase_if(columns.fields, [](const FieldDefinition& field) { return field.name == u"TRIDA"; });
    main.alter(columns);
    Cursor defined = main.open("SYFPOL00");
    ASSERT_TRUE(defined.top());
    const QString view = defined[syfpol::zobrazeni];
    std::map<QString, int> widths;
    for (const Record& column : defined.all())
        if (column[syfpol::zobrazeni] == view)
            widths[column[syfpol::systpole]] = column[syfpol::sirka].toInt();

    shell.logIn();
    Cursor& file = workAreas::get("ufiltry");
    EXPECT_FALSE(file.has("TRIDA"));
    EXPECT_TRUE(file.has("SIRKA"));
    static constexpr Field<QString> zobrazeni{"ZOBRAZENI"}, systpole{"SYSTPOLE"};
    static constexpr Field<Decimal> sirka{"SIRKA"};
    std::map<QString, int> copied;
    for (const Record& column : file.clone().all())
        if (column[zobrazeni] == view && widths.contains(column[systpole]))
            copied[column[systpole]] = column[sirka].toInt();
    EXPECT_EQ(copied, widths);
}

} // namespace
} // namespace tavelorn
