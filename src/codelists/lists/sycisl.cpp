/*
 * Runs the window of a code list: a grid over `rows`, filtered by a start value and the caller's
 * condition, with buttons to add, edit, delete and pick. A second cursor, `table_`, stands on the
 * chosen row of the stored table. Editing, deleting and picking first bring it to the grid's row
 * through followGrid, and showRow leads the other way, from a record number to the grid. The names
 * of opened editors are kept, since the window may close only when they agree to.
 */
#include "codelists/lists/sycisl.h"

#include "codelists/editors/opening.h"
#include "codelists/lists/pick_target.h"
#include "codelists/lists/rights_choice.h"
#include "core/access/edit_lock.h"
#include "core/hooks.h"
#include "core/look_ups/value_lists.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/listrow.h"
#include "handles/sypole.h"
#include "handles/syprav.h"
#include "ui/grids/search.h"
#include "ui/menus/menus.h"
#include "ui/windows/captions.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

const QString updatesMenu = "SYCISL";

} // namespace

ListCall ListCall::from(std::span<Value> arguments) {
    // An argument that was not passed reads as an empty Value, so a call that stops after position
    // 4 leaves `target` and `keyField` empty.
    const auto at = [&](std::size_t index) { return index < arguments.size() ? arguments[index] : Value(); };
    const auto text = [&](std::size_t index) {
        return at(index).isEmpty() ? QString() : at(index).as<QString>();
    };
    return {{.caption = text(5),
             .tag = text(2),
             .editor = text(3),
             .filter = text(4),
             .target = text(6),
             .keyField = text(7),
             .start = at(8),
             .upperStart = !at(9).isEmpty(),
             .prefix = text(10),
             .date = at(11).isEmpty() ? Date() : at(11).date(),
             .location = text(12),
             .commodity = text(13)},
            text(0),
            text(1)};
}

// Joins "a = 1 .OR. b = 2" and "c = 3" to "(a = 1 .OR. b = 2).AND.(c = 3)"; without the brackets
// .AND. would bind first. The new text has no bound values, so those of both parts are bound
// again. The parts must not bind one name to different values.
Formula bothOf(const Formula& first, const Formula& second) {
    if (first.isEmpty() || second.isEmpty())
        return first.isEmpty() ? second : first;
    Formula both = QString("(%1).AND.(%2)").arg(first.text(), second.text());
    for (const Formula& part : {first, second}) {
        for (const auto& [name, value] : part.boundValues())
            both = both.with(name, value);
    }
    return both;
}

Button& searchButton() {
    return button("hledat", "\\<Hledat", [] { shell::call("hledani", "show"); })
        .icon("edit-find")
        .visible(shell::part("hledani") != nullptr);
}

// `table_` and `list_` are built from `rows`, and `unit_` from `list_`, so the class has to
// declare them in that order.
sycisl::sycisl(const ListCall& call)
    : mainform(call.caption.isEmpty() ? "Číselník" : call.caption, call.name), call(call),
      rows(openTable(call.file, call.tag.trimmed())), table_(rows.clone()), list_(rows.tableName()),
      unit_(list_.unit()) {
    const auto opener = active();
    // A list that is opened from a modal window becomes modal too.
    setModal(variables::exists("TAVELORN_MODAL") || (opener && opener->isModal()));
    setShownData(ShownData::List);
    datovyobjekt.row = [this] { return &rows; };
    list_.makeCurrent();
    exposeToFormulas();
}

void sycisl::exposeToFormulas() {
    property({"aktali", [this] { return table_.soubali(); }, nullptr});
    property({"cislfiltr", [this] { return condition().text(); }, nullptr});
    property("basefiltr", call.filter);
    property("editwin", call.editor);
    property("jevyber", call.target);
    property("klic", call.keyField);
    property("zaklhodnota", zaklhodnota_);
    property("vracpol", vracpol);
    property("vratparam", vratparam);
    property("modul", list_.modul);
    property("soubor", list_.soubor);
    property("aktjedn", list_.aktjedn);
    property("jednno", list_.jednno);
    method("nastavsql", [this] { nastavsql(); });
    // Formulas can call this whatever buttons are shown, so the rights are asked here again. It
    // returns true even when no editor opens.
    method("dokledit", [this](std::span<Value>) {
        if ((allows("EDIT") || allows("LOOK")) && findRow())
            dokledit();
        return Value(true);
    });
}

// The look

Layout sycisl::layout() {
    maingrid& grid =
        listGrid("polozky", {list_.modul, list_.soubor}).hlklic("NRREC").jinahlava(Headers::mainhlava);
    grid.over(rows)
        .lines(14)
        .rowChanged([this] {
            // Comes before rowEntered, so that `table_` already stands on the new row there.
            followGrid();
            rowEntered();
        })
        .activated([this] {
            if (isPickList())
                vyber();
            else if (allows("EDIT") || allows("LOOK"))
                edituj();
        });
    polozky_ = &grid;
    opensoub(grid);
    return Column{searchBar(), grid, buttons()};
}

Layout sycisl::buttons() {
    // The rights are read once, as the buttons are built; a later change shows only when the list
    // is opened again.
    const bool mayEdit = allows("EDIT");
    const auto leave = [this] {
        VObj({list_.code(), "KONEC"});
        requestClose();
    };
    return Buttons{
        button("vloz", CB_NOVY, [this] { vloz(); }).icon("list-add").shortcut("INS").visible(allows("INS")),
        button("edituj", mayEdit ? CB_EDIT : CB_DETAIL, [this] { edituj(); })
            .icon("document-edit")
            .visible(mayEdit || allows("LOOK")),
        button("zrus", CB_ZRUS, [this] { zrus(); }).icon("edit-delete").visible(allows("DEL")),
        actions(),
        button("aktual", "\\<Aktualizovat", [this] { offerUpdates(); }).visible(offersUpdates()),
        searchButton().visible(isModal() && shell::part("hledani")),
        spacer(),
        button("vyber", CB_VYBER, [this] { vyber(); }).visible([this] { return isPickList(); }),
        closeButton("konec", CB_ZAVRI).clicked(leave),
    };
}

bool sycisl::allows(const QString& right) const {
    // The links of posting groups follow from the groups, so they are only edited.
    if (list_.code() == "UCPRKD" && (right == "INS" || right == "DEL"))
        return false;
    return Ispris(right, list_.place());
}

void sycisl::opensoub(maingrid& grid) {
    // PADR fills 'LUSK' with blanks to 10 characters, so that `status` starts at position 11 of
    // the sought key.
    if (list_.code() == "SYLUSK")
        grid.related(openTable(sypole::table, "polekod"), "PADR('LUSK', 10) + status");
    else if (list_.code() == "SYPRIS")
        grid.related(openTable(syprav::table, "pravo"), "modul + cisl + pravo + typ");
}

// The rows

bool sycisl::init() {
    // Has to come before nastavsql, because condition reads the start value that is found here.
    findStart();
    nastavsql();
    rows.top();
    followGrid();
    return true;
}

/// A start value that no key begins with is cut down to what the keys around it share with it.
void sycisl::findStart() {
    // Only a text key can begin with a start value; with another key, or none, the list opens
    // without one.
    const KeyFormula* key = table_->key();
    if (!key || key->type() != ValueType::Text)
        return;
    // The prefix is a formula and the start a plain value. A prefix that gives "01" and a start "
    // ab" make "01ab", or "01AB" with `upperStart`.
    QString start = call.prefix.isEmpty() ? QString() : Formula(call.prefix).evaluate().text();
    if (call.start.is(ValueType::Text))
        start += call.start.text().trimmed();
    start = call.upperStart ? upper(start.trimmed()) : start.trimmed();
    if (start.isEmpty())
        return;
    Cursor keys = table_->clone();
    // A start beyond the last key leaves the cursor at the end, where there is no key to compare
    // with, so the last row is used instead.
    if (keys.seekNearest(Prefix{start}); !keys.found() && keys.atEnd())
        keys.bottom();
    zaklhodnota_ = keys.found() ? start : RetKey(start, keys, key->formula()).trimmed();
}

Formula sycisl::condition() const {
    if (zaklhodnota_.isEmpty())
        return call.filter;
    // The key is read from the call's own tag, whatever order `table_` has at the time. With key
    // "kod" and filter "typ = 1" the result is "(kod = zaklhodnota).AND.(typ = 1)", with the start
    // value bound to the name.
    const Formula begins = table_->openAgain(call.tag.trimmed()).key()->formula().text() + " = zaklhodnota";
    return bothOf(begins.with("zaklhodnota", zaklhodnota_), call.filter);
}

void sycisl::nastavsql() {
    rows.setFilter(condition());
    polozky().reload();
}

// Expects a record number of the stored table. Where the grid shows another table, that number
// means nothing in `rows`, so the row is found by its `nrrec`. The filter is applied first, since
// reloading afterwards could move the grid off the row.
void sycisl::showRow(RecordNumber number) {
    nastavsql();
    if (rows.table() == table_->table()) {
        rows.goTo(number);
    } else if (table_->goTo(number)) {
        rows.locate(
            [nrrec = (*table_)[listrow::nrrec]](const Record& row) { return row[listrow::nrrec] == nrrec; });
    }
    refresh();
    followGrid();
}

bool sycisl::followGrid() {
    return followChosenRow(polozky_, rows, *table_);
}

// Moves `table` to the row that the user sees as chosen and tells whether it still exists. When
// that row has vanished from the grid's data, its remembered number and record are used, so that
// an action does not fall on a neighbour.
bool followChosenRow(const Grid* grid, const Cursor& rows, Cursor& table) {
    const StoredRow* vanished = grid ? grid->vanishedRow() : nullptr;
    RecordNumber number = vanished ? vanished->number : rows.recordNumber();
    if (number && rows.table() != table.table()) {
        Cursor byNumber = table.openAgain("nrrec");
        byNumber.seek((vanished ? vanished->record : rows.record())[listrow::nrrec]);
        number = byNumber.recordNumber();
    }
    if (number && table.goTo(number) && !table.isDeleted())
        return true;
    // Without a row the cursor goes to the end, so that nothing works on the row chosen before.
    table.goToEnd();
    return false;
}

// `missing` is the number of the message shown when the row is gone; the grid is then reloaded so
// that it no longer offers it.
bool sycisl::findRow(int missing) {
    if (followGrid())
        return true;
    Chyba("SYMODS", missing);
    nastavsql();
    return false;
}

void sycisl::whenActivated(bool firstTime) {
    // Another window may have switched the module's unit since this one was last active.
    list_.makeCurrent();
    if (!takeLookUpMark(*this)) {
        // On the first activation init has already placed the grid.
        if (!firstTime)
            showRow(table_->recordNumber());
        returnToPreviousCode();
    }
    polozky().becomeCurrent();
}

/// Documents remember the code that was entered last, and the next pick starts from it.
void sycisl::returnToPreviousCode() {
    const std::optional<Value> code = variables::find("PREDCHOZI_KOD");
    if (!code || !code->is(ValueType::Text) || code->isEmpty() || !rows.has("KOD"))
        return;
    // The code is padded to the width of KOD because == compares whole values: "AB" is sought as
    // "AB   " in a field of five. If it is not found, the list starts at the top and the variable
    // is released, so that later activations do not search for it again.
    if (!rows.locateFor(Formula("kod == previous")
                            .with("previous", padded(code->text(), rows.record().find("KOD")->width)))) {
        rows.top();
        variables::release("PREDCHOZI_KOD");
    }
}

// The buttons

void sycisl::vloz() {
    polozky().setFocus();
    // Rights are added by choosing from a catalogue, not in an empty editor.
    if (list_.code() == "SYPRIS")
        chooseRightsToAdd();
    else
        addRow(call.editor);
}

void sycisl::edituj() {
    if (!findRow())
        return;
    polozky().setFocus();
    dokledit();
}

void sycisl::dokledit() {
    editRow(call.editor, allows("EDIT"));
}

void sycisl::addRow(const QString& className, const Value& extra) {
    // Remembered so that canClose and whenClosed can find the editor by name.
    editors_ << editorName(className);
    openEditor(className, *table_, {.mode = EditMode::New, .list = publicName(), .extra = extra});
}

void sycisl::editRow(const QString& className, bool mayEdit) {
    editors_ << editorName(className);
    openEditor(className, *table_, {.mode = mayEdit ? EditMode::Edit : EditMode::View, .list = publicName()});
}

void sycisl::zrus() {
    polozky().setFocus();
    if (!findRow())
        return;
    // A cursor of its own stays on the row while the question is open, even if `table_` is moved.
    Cursor doomed = table_->clone();
    // The user is asked last, only when the row is free and may be deleted.
    if (!isFreeToDelete(doomed) || !mayDelete(doomed.record()) || !Chyba("SYSTEM", 11))
        return;

    // The question may have stood for long, and another login may have opened or deleted the row meanwhile.
    GuardedTransaction transaction(doomed.database());
    // Read again inside the transaction, so the check and the deletion see the same state.
    // Returning here leaves the transaction without a commit.
    if (doomed.refresh(); !isFreeToDelete(doomed))
        return;
    // The record is copied before MainDele because zrusakce needs its values afterwards. A row
    // that somebody else has deleted meanwhile skips both, and the grid just moves on.
    if (const Record row = doomed.record(); !doomed.isDeleted()) {
        MainDele(doomed);
        zrusakce(row);
    }
    transaction.commit();

    // The grid goes on to the row that followed the deleted one; after the last there is none to go on to,
    // and the user is not put on a row that they did not choose.
    Cursor following = rows.table() == doomed.table() ? rows.clone() : std::move(doomed);
    // Both possible cursors give a number of the stored table, as showRow expects.
    if (following.next())
        return showRow(following.recordNumber());
    nastavsql();
    polozky().standOnNoRow();
    refresh();
    followGrid();
}

void sycisl::vyber() {
    const bool staysOpen = staysOpenAfterPick();
    if (!followGrid())
        return staysOpen ? void() : close();
    // Both values are read before the window closes, while the cursors stand on the chosen row.
    const Value vybrano = table_->evaluate(call.keyField);
    const bool hasSecond = !vracpol.isEmpty() && !vratparam.isEmpty() && typeOf(vracpol);
    const Value second = hasSecond ? rows.evaluate(vratparam) : Value();
    if (!staysOpen)
        close();
    // An empty key counts as no choice, and the second value is then not stored either.
    if (vybrano.isEmpty())
        return;
    // Stored before enterInto, so that the validation of the target already finds it.
    if (hasSecond)
        assignTo(vracpol, second);
    enterInto(call.target, vybrano);
}

bool sycisl::offersUpdates() const {
    // The menu's formulas learn from `gcislobj` which list they are asked for, so it is lent both
    // here and when the menu is shown.
    const Scope lent{{"gcislobj", publicName()}};
    return !Ispris("BLOKAKT", list_.place()) && hasPopup(updatesMenu);
}

void sycisl::offerUpdates() {
    followGrid();
    const Scope lent{{"gcislobj", publicName()}};
    // The chosen action may have closed this window, and then there is no grid left to refresh.
    if (showPopup(updatesMenu) && !isClosed())
        showRow(table_->recordNumber());
}

/// An editor that holds unsaved changes would take them with it.
bool sycisl::canClose() {
    // Stops at the first editor that refuses, and the list stays open. A name without an open
    // window counts as agreed, so repeated names do no harm.
    return std::ranges::all_of(editors_, [](const QString& name) {
        const auto editor = named(name);
        return !editor || editor->requestClose();
    });
}

void sycisl::whenClosed() {
    // Closes the editors that are still open without asking them, unlike canClose.
    for (const QString& name : editors_) {
        if (const auto editor = named(name))
            editor->close();
    }
}

} // namespace tavelorn
