/*
 * Runs a modal choice over a working copy of items and returns the rows marked for return. The
 * choice lives in the rows themselves: pocopra holds the mark, mnoz the quantity and lokace the
 * place it goes to, so the grid, the buttons and the saving read one state. Grid edits and buttons
 * change the rows through mark and unmark; uloz gathers the marked ones into chosen_ and sets
 * saved_. Then choose, which has waited for the window to close, hands them over, or nothing when
 * saved_ was never set.
 */
#include "workflow/actions/production/return_window.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "platform/forms/forms.h"

namespace tavelorn {
namespace {

constexpr int toReturn = -9;
constexpr Color white{255, 255, 255}, blue{0, 0, 255};

} // namespace

// The window keeps a reference to the cursor, so the cursor must outlive it. The faulty location
// is trimmed here because mark takes a blank one to mean that the unit has none.
vratvykomp::vratvykomp(const Unit& unit, Cursor& candidates)
    : mainform("Vracení položek výrobního příkazu"), rows_(candidates),
      faultyLocation_(QString(unit.row()[syjedn::loknovad]).trimmed()) {
    rows_.top();
}

// Nothing comes back both when no window could be made and when it was closed without saving.
// Saving with no row marked gives an empty list instead, so a caller must tell the two apart.
std::optional<std::vector<ReturnedItem>> vratvykomp::choose(const Unit& unit, Cursor& candidates) {
    const std::shared_ptr<vratvykomp> window = Window::create<vratvykomp>(unit, candidates);
    if (!window)
        return std::nullopt;
    window->showModal();
    if (!window->saved_)
        return std::nullopt;
    return window->chosen_;
}

Layout vratvykomp::layout() {
    // Each row's cell takes from nothing to what may still go back of that row.
    Control& quantity = make<Spinner>()
                            .named("mnoz")
                            .entered([this](Spinner& cell) { cell.range(0, rows_[skpzhb::mnpovo]); })
                            .valid([this] {
                                // The typed quantity decides the mark. With mnpovo 5, typing 2
                                // marks the row with mnoz 2, while typing 0 unmarks it and puts
                                // its location back.
                                const Decimal typed = rows_[skpzhb::mnoz];
                                if (typed.isZero())
                                    unmark(true);
                                else
                                    mark(typed);
                                return true;
                            });
    return Column{
        grid("polozky")
            .over(rows_)
            .lines(10)
            .rowColor([](const Record& row) -> std::optional<Color> {
                return row[skpzhb::pocopra] == toReturn ? std::optional(white) : std::nullopt;
            })
            .rowBackColor([](const Record& row) -> std::optional<Color> {
                return row[skpzhb::pocopra] == toReturn ? std::optional(blue) : std::nullopt;
            })
            .columns({
                column("Typ", skpzhb::typ).width(4),
                column("Lokace", skpzhb::lokace).width(7),
                column("Kód", skpzhb::kod).width(15),
                column("Popis", skpzhb::popis).width(30).stretched(),
                column("Množství", skpzhb::mnoz).width(10).editable(quantity),
            }),
        Form{{field<CheckBox>("jakovad", jakovad_).caption("Vracet jako vadné")}},
        Buttons{
            button(
                "vrat", [this] { return QString(marked() ? "Ne\\<vracet" : "\\<Vrátit"); },
                [this] { vrat(); }),
            button("vse", "Vrátit vš\\<e", [this] { vse(); }),
            button("nic", "\\<Nevracet nic", [this] { nic(); }),
            spacer(),
            button("uloz", "\\<Uložit", [this] { uloz(); }).icon("document-save"),
            closeButton("konec", "\\<Skončit").asCancel(),
        },
    };
}

// The end test comes first because the button's caption asks this for an empty list too, where
// there is no row to read.
bool vratvykomp::marked() const {
    return !rows_.atEnd() && rows_[skpzhb::pocopra] == toReturn;
}

bool vratvykomp::hasCurrentRow() {
    if (rows_.atEnd())
        return Chyba("POLOZKY", 60), false;
    return true;
}

// The faulty-goods box is read at the moment of marking, so ticking it later does not by itself
// move rows that are already marked.
void vratvykomp::mark(Decimal quantity) {
    Record row = rows_.record();
    row.set({{skpzhb::pocopra, toReturn}, {skpzhb::mnoz, quantity}});
    if (jakovad_ && !faultyLocation_.isEmpty())
        row.set(skpzhb::lokace, faultyLocation_);
    rows_.update(row);
}

// With backToSource the location is copied again from cillok, which undoes a faulty location set
// by mark. Without it the location stays as it stands.
void vratvykomp::unmark(bool backToSource) {
    Record row = rows_.record();
    row.set({{skpzhb::pocopra, 0}, {skpzhb::mnoz, Decimal(0)}});
    if (backToSource)
        row.set(skpzhb::lokace, row[skpzhb::cillok]);
    rows_.update(row);
}

void vratvykomp::vrat() {
    if (!hasCurrentRow())
        return;
    // Marking again offers the full mnpovo, not the quantity typed before: a row lowered to 2 of 5
    // comes back with 5 after two presses.
    if (marked())
        unmark(false);
    else
        mark(rows_[skpzhb::mnpovo]);
    if (auto* list = find("polozky"))
        list->setFocus();
}

void vratvykomp::vse() {
    if (!hasCurrentRow())
        return;
    // Walking the rows moves the grid's own cursor, so the current row's cislopz is kept to return
    // to it afterwards. Quantities lowered earlier are overwritten with mnpovo.
    const QString current = rows_[skpzhb::cislopz];
    for (bool more = rows_.top(); more; more = rows_.next())
        mark(rows_[skpzhb::mnpovo]);
    rows_.seek(current);
    if (auto* list = find("polozky"))
        list->setFocus();
}

void vratvykomp::nic() {
    if (!hasCurrentRow())
        return;
    const QString current = rows_[skpzhb::cislopz];
    for (bool more = rows_.top(); more; more = rows_.next())
        unmark(true);
    rows_.seek(current);
    if (auto* list = find("polozky"))
        list->setFocus();
}

void vratvykomp::uloz() {
    chosen_.clear();
    // A clone is walked so that the grid's cursor keeps its place.
    Cursor all = rows_.clone();
    for (bool more = all.top(); more; more = all.next())
        if (all[skpzhb::pocopra] == toReturn)
            chosen_.push_back({all[skpzhb::cislopz], all[skpzhb::mnoz], all[skpzhb::lokace]});
    // Must be set before closing, since choose reads it once the window is gone from the screen.
    saved_ = true;
    close(true);
}

} // namespace tavelorn
