/*
 * Lets the user mark documents in a list and runs one action over the marked ones. The choice
 * lives in the `ajmeno` field of the rows behind `list_`: empty means not marked, markedRow means
 * waiting, and other values show what became of a row. The buttons change marks, target states and
 * performers there; `akce` then picks the action from the action type and closes the windows.
 * Walks over many rows use a clone of `list_`, so that the current row stays where the user left
 * it. `nastavseldokl` edits a single row through the same cursor.
 */
#include "workflow/states/document_chooser.h"

#include "core/messages.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/combos/code_combos.h"
#include "ui/grids/maingrid.h"
#include "workflow/states/bulk_change.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

constexpr int noNewState = 15; ///< STAVY 15
constexpr int someFailed = 18; ///< STAVY 18

constexpr Color white{255, 255, 255}, blue{0, 0, 255}, green{0, 128, 0}, black{0, 0, 0};

} // namespace

vyberdokl::vyberdokl(const Unit& unit, const QString& actionType, Cursor list)
    : detform("Výběr dokladů"), unit_(unit), actionType_(actionType), list_(std::move(list)) {
    setShownData(ShownData::MarkableList);
    method("selpol", [this] { selpol(); });
    method("selall", [this] { selall(); });
    method("selno", [this] { selno(); });
    method("zmenstavy", [this] { zmenstavy(); });
    method("vydejkomponent", [this] { vydejkomponent(); });
    method("prijemvyrobku", [this] { prijemvyrobku(); });
}

Layout vyberdokl::layout() {
    // `release` never reads a row's target state or performer, so the two buttons that set them
    // show for the state change alone.
    const auto stateChange = [this] { return actionType_.isEmpty(); };
    return Column{
        listGrid("seznam", {"XX", "SDKL", "01"})
            .hlklic("")
            // A marked row is white on blue, a processed or skipped one white on green.
            .ownColors([](const Record& row) { return row[sypohb::ajmeno].isEmpty() ? black : white; },
                       [](const Record& row) {
                           // Empty gives white, markedRow blue and any other mark green; the text
                           // colour above needs to know only whether there is a mark.
                           const QString mark = row[sypohb::ajmeno];
                           return mark.isEmpty() ? white : mark == markedRow ? blue : green;
                       })
            .over(list_)
            .lines(15)
            .stretch(1),
        Buttons{
            button(
                "vyber", [this] { return QString(isMarked() ? "Nevy\\<brat" : "Vy\\<brat"); },
                [this] { selpol(); }),
            button("vse", "Vybrat \\<vše", [this] { selall(); }),
            button("nic", "\\<Nevybrat nic", [this] { selno(); }),
            button("nastav", "\\<Nastavit", [this] { nastav(); }).visible(stateChange),
            button("kopie", "\\<Kopírovat", [this] { kopie(); }).visible(stateChange),
            spacer(),
            button("akce", "\\<Zpracovat", [this] { akce(); }),
            button("konec", "S\\<končit", [this] { mainOfSet().close(); }).asCancel(),
        },
    };
}

// Past the last row there is no field to read, so the end is tested first.
bool vyberdokl::isMarked() const {
    return !list_.atEnd() && !list_[sypohb::ajmeno].isEmpty();
}

void vyberdokl::whenActivated(bool /*firstTime*/) {
    makeCurrent(unit_);
}

void vyberdokl::redraw() {
    refresh();
    repaintNow();
}

void vyberdokl::selpol() {
    // Any mark counts as set: a row shown green loses its mark at the first press and is marked
    // again at the second.
    if (!list_.atEnd())
        list_.update({{sypohb::ajmeno, list_[sypohb::ajmeno].isEmpty() ? markedRow : QString()}});
    refresh();
    control("seznam").setFocus();
}

// Overwrites every row, so the marks that a release left are lost too.
void vyberdokl::markAll(bool marked) {
    Cursor each = list_.clone();
    for ([[maybe_unused]] const Record& row : each.all())
        each.update({{sypohb::ajmeno, marked ? markedRow : QString()}});
    refresh();
    control("seznam").setFocus();
}

void vyberdokl::kopie() {
    if (list_.atEnd())
        return;
    // The values are copied before the walk; the current row itself need not be marked.
    const Record current = list_.record();
    Cursor each = list_.clone();
    for (const Record& row : each.all()) {
        if (!row[sypohb::ajmeno].isEmpty())
            each.update(
                {{sypohb::zadaval, current[sypohb::zadaval]}, {sypohb::opravil, current[sypohb::opravil]}});
    }
    refresh();
}

void vyberdokl::nastav() {
    if (list_.atEnd())
        return;
    // The editor writes through `list_` itself, which has to stay on the edited row while the
    // modal window is open.
    if (const auto editor = Window::create<nastavseldokl>(unit_, list_))
        editor->showModal();
    refresh();
    control("seznam").setFocus();
}

// Any type other than the two releases, not just the empty one, ends in the state change.
void vyberdokl::akce() {
    if (actionType_ == "VYDEJKOMP")
        vydejkomponent();
    else if (actionType_ == "PRIJMIVYR")
        prijemvyrobku();
    else
        zmenstavy();
    mainOfSet().close();
}

void vyberdokl::zmenstavy() {
    const std::vector<FailedChange> failed = changeMarkedStates(unit_, list_, [this] { redraw(); });
    if (failed.empty())
        return;
    QStringList named;
    for (const FailedChange& change : failed)
        named << change.document.text() + ": " + change.reason;
    // The message gets the refused documents, one line each with its reason, through `_doklady`,
    // so the scope has to be open when Chyba runs.
    const Scope lent{{"_doklady", named.join('\n')}};
    Chyba("STAVY", someFailed);
}

void vyberdokl::release(const QString& itemCondition, const QString& stateCondition) {
    Cursor rows = list_.clone();
    for (const Record& row : rows.all()) {
        // A handled row gets another mark below, so a further run passes it over unless the user
        // marks it again.
        if (row[sypohb::ajmeno] != markedRow)
            continue;
        const bool released =
            registry().call("POVOLDOKLPOL", {row[sypohb::doklad], itemCondition, stateCondition}).logical();
        rows.update({{sypohb::ajmeno, released ? processedRow : refusedRow}});
        // Repainting after each row shows the progress while the loop is still running.
        redraw();
    }
}

void vyberdokl::vydejkomponent() {
    release("!HLAV", "PRUBVYD");
}

void vyberdokl::prijemvyrobku() {
    release("HLAV", "POVYD .AND. POPRIJ");
}

// The target state and performer of one row

nastavseldokl::nastavseldokl(const Unit& unit, Cursor& row)
    : mainform("Nastavení parametrů"), zadaval(row[sypohb::zadaval]), opravil(row[sypohb::opravil]),
      unit_(unit), row_(&row) {
    // The fields hold copies of the row's values, so closing without "Nastav" leaves the row as it
    // was. The cursor belongs to the caller and must outlive the window.
    setModal(true);
    setMaximizable(false);
}

// Empty both for a blank code and for one that the unit's states do not contain.
QString nastavseldokl::description() const {
    Cursor states = openStates(unit_);
    return !zadaval.trimmed().isEmpty() && states.seek(zadaval) ? states[state_definition::popis] : QString();
}

Layout nastavseldokl::layout() {
    return Column{
        Form{
            {"\\<Cílový stav",
             Row{field<maincombo>("zadaval", zadaval)
                     .from([this] { return openStates(unit_, "PORADI"); },
                           {state_definition::stav, state_definition::popis, state_definition::poradi})
                     .toolTip("Stav následující po ukončení tohoto stavu")
                     .changed([this] { refresh(); })
                     .width(15),
                 computed("nazev", [this] { return Value(description()); }).stretch(1)}},
            {"\\<Provedl", field("opravil", opravil).length(15)},
        },
        Buttons{spacer(), button("nastav", "\\<Nastav", [this] { nastav(); }).asDefault(),
                closeButton("konec", "S\\<končit").asCancel()},
    };
}

void nastavseldokl::nastav() {
    if (zadaval.trimmed().isEmpty()) {
        Chyba("STAVY", noNewState);
        return;
    }
    // A blank performer is replaced by the session's `gaktjmeno` cut to 15 characters, the length
    // of the field above: a name of 20 loses its last five.
    row_->update(
        {{sypohb::zadaval, zadaval.trimmed()},
         {sypohb::opravil, opravil.trimmed().isEmpty() ? session().gaktjmeno.left(15) : opravil.trimmed()}});
    close();
}

} // namespace tavelorn
