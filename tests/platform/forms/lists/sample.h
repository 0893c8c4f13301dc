/*
 * Supplies the list tests with a small goods table and a window to show controls over it. A test
 * takes a cursor from goods(), builds its control on it and passes that to show(), which opens the
 * window through the simulated user.
 */
#pragma once

#include "platform/forms/forms.h"
#include "platform/tables/database.h"
#include "support/user.h"

namespace tavelorn::lists_sample {

constexpr Field<QString> kod("kod");
constexpr Field<QString> nazev("nazev");
constexpr Field<Decimal> cena("cena");
constexpr Field<Decimal> mnoz("mnoz");
constexpr Field<Date> datum("datum");
constexpr Field<bool> hotovo("hotovo");

// Padding makes text order agree with number order: 3 gives K00003, which fills the six characters
// of KOD.
inline QString code(int number) {
    return "K" + zeroPadded(number, 5);
}

/// Row n has the code K0000n and the price n × 1000,50.
inline Cursor goods(int rows) {
    const auto field = &FieldDefinition::parse;
    Cursor table = makeScratchTable({field("KOD", "C 6"), field("NAZEV", "C 20"), field("CENA", "N 12,2"),
                                     field("MNOZ", "N 8,3"), field("DATUM", "D"), field("HOTOVO", "L")},
                                    {{"KOD", "KOD"}});
    // Even rows are done, odd ones are not. MNOZ is left out and so starts at zero.
    for (int row = 1; row <= rows; ++row) {
        table.insert(Changes{{kod, code(row)},
                             {nazev, QString("Zboží %1").arg(row)},
                             {cena, 1000.5_d * row},
                             {datum, Date(2026, 3, 16)},
                             {hotovo, row % 2 == 0}});
    }
    // Tests count on starting at K00001 in code order.
    table.orderBy("kod").top();
    return table;
}

/// A window with the controls under test, and a field after them for the focus to go to.
class Host : public Window {
public:
    explicit Host(Layout controls) : controls_(std::move(controls)) { setCaption("Seznamy"); }

private:
    Layout layout() override { return Column{controls_, field("dalsi")}; }

    Layout controls_;
};

inline std::shared_ptr<Window> show(User& user, const Layout& controls) {
    const std::shared_ptr<Window> window = Window::create<Host>(controls);
    // The job holds its own share of the window.
    user.start([window] { window->show(); });
    return window;
}

} // namespace tavelorn::lists_sample
