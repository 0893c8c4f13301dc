#include "grid_fixture.h"
#include "ui/grids/querygrid.h"

namespace tavelorn {

/// A window of a class of its own, otherwise like the sample one.
class OtherGoodsWindow : public SampleWindow {
public:
    using SampleWindow::SampleWindow;
};

namespace {

using testing::ElementsAre;

using StoredOrdersByClass = GridFixture;

// By hand, with E5 "Alois" beside the three goods: the list sorted twice by "Kód" in a window of one class is
// stored as "KOD DESC" for that class's grid (E5, C3, B2, A1); a window of another class with a grid of the
// same name has no order of its own yet and shows the goods unsorted (A1, B2, C3, E5); sorted there once by
// "Název" it comes up so again (Adam, Alois, Brno, Novák: C3, E5, B2, A1), and the first class's window still
// comes up by "Kód" descending.
TEST_F(StoredOrdersByClass, AreKeptApartForWindowsOfDifferentClasses) {
    const auto showSample = [&] { open("Zboží", {}, queryGrid("zbozi", {"TT", "ZBOZ"}).from(goods)); };
    const auto showOther = [&] {
        const auto window = Window::create<OtherGoodsWindow>("Zboží", QString(),
                                                             queryGrid("zbozi", {"TT", "ZBOZ"}).from(goods));
        user.start([window] { window->show(); });
    };
    goods.insert({{kod, "E5"}, {nazev, "Alois"}});
    goods.top();
    showSample();
    user.clickHeader("zbozi", "Kód").clickHeader("zbozi", "Kód").closeWindow();

    showOther();
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("A1", "B2", "C3", "E5"));
    user.clickHeader("zbozi", "Název").closeWindow();
    showOther();
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("C3", "E5", "B2", "A1"));
    user.closeWindow();

    showSample();
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("E5", "C3", "B2", "A1"));
    user.closeWindow();
}

} // namespace
} // namespace tavelorn
