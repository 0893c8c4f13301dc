// A column that the user narrowed, given its defined width again by the column chooser's "Standard".

#include "grid_fixture.h"
#include "ui/grids/column_chooser.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

using NarrowedColumnReset = GridFixture;

// By hand: Poznámka is defined shown at 4, 30 wide; the user left it 2 wide, where its header is cut off.
// "Standard" writes 30 back and keeps the user's header and formula; the grid built next shows the header
// whole.
TEST_F(NarrowedColumnReset, IsWideEnoughForItsHeaderAtTheNextBuild) {
    defineColumn(view, 4, "POZN", "Poznámka", {{syfpol::sirka, 30}, {syfpol::definice, "&.NAZEV"}});
    const auto note = [&] {
        for (const ViewColumn& column : userColumns(view))
            if (column.code == "POZN")
                return column;
        return ViewColumn{};
    };
    std::vector<ViewColumn> columns = userColumns(view);
    for (ViewColumn& column : columns)
        if (column.code == "POZN")
            column.width = 2;
    storeColumns(columns);
    const ViewColumn narrowed = note();
    ASSERT_EQ(narrowed.width, 2);

    std::shared_ptr<SampleWindow> window = open("Zboží", {}, goodsGrid());
    ASSERT_THAT(user.headers("zbozi"), Contains("Poznámka"));
    EXPECT_THAT(user.clippedHeaders("zbozi"), Contains("Poznámka"));
    user.start([] { Window::open<winfiltr>(); });
    user.click("Standard").click("Zavřít");
    EXPECT_EQ(note().width, 30);
    EXPECT_EQ(note().caption, narrowed.caption);
    EXPECT_EQ(note().formula, narrowed.formula);

    user.start([window] { window->close(); });
    open("Zboží", {}, goodsGrid());
    ASSERT_THAT(user.headers("zbozi"), Contains("Poznámka"));
    EXPECT_THAT(user.clippedHeaders("zbozi"), Not(Contains("Poznámka")));
}

} // namespace
} // namespace tavelorn
