/*
 * Lets buttons act on whichever grid is current when they are pressed. The detail press first
 * looks at the main window of the grid's set: if that edits such rows itself, it is positioned and
 * called through DOKLEDIT; otherwise the number is read from the grid's cursor and shown as a
 * document. Field names come from the grid or the constructor, so a field is tested for presence
 * and text before it is read.
 */
#include "ui/controls/grid_buttons.h"

#include "core/messages.h"
#include "platform/forms/forms.h"
#include "platform/tables/work_areas.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/current_grid.h"

namespace tavelorn {
namespace {

/// Empty when it has no such text.
QString textMember(Object& object, const QString& name) {
    const std::optional<Value> member = object.member(upper(name));
    return member && member->is(ValueType::Text) ? member->text().trimmed() : QString();
}

bool hasText(const Cursor* rows, const QString& field) {
    return rows && rows->has(field) && rows->record().value(field).is(ValueType::Text);
}

// The window's unit is `modul` and `jednno` joined: "SK" and "01" accept the key field SK01. NRREC
// fits any window with DOKLEDIT, and an empty key field fits none.
bool editsItsRows(Window& window, const QString& hlklic) {
    const QString ownUnit = upper(textMember(window, "modul") + textMember(window, "jednno"));
    return window.hasMethod("DOKLEDIT") && (hlklic == u"NRREC" || (!hlklic.isEmpty() && hlklic == ownUnit));
}

void editInWindow(Window& window, Grid& grid, const QString& hlklic) {
    const QString zdrojali = textMember(grid, "zdrojali"), documents = textMember(window, "aktdoali");
    const QString alias = documents.isEmpty() ? textMember(window, "aktali") : documents;
    const Cursor* result = workAreas::find(zdrojali);
    Cursor* table = workAreas::find(alias);

    // These arguments stand when either cursor is missing; with both, they are replaced below.
    std::vector<Value> arguments{result ? zdrojali : grid.alias()};
    if (result && table) {
        // The grid shows a query's result, so the table must first be brought to the row that the user
        // chose, which another login may have deleted since.
        const StoredRow* vanished = grid.vanishedRow();
        // A vanished row still has its stored record to search by, so only without one does the
        // end of the rows stop the edit.
        if (!vanished && result->atEnd())
            return;
        // Searching through a second cursor leaves the table where it stood when the key is not
        // found.
        Cursor finder = table->openAgain(hlklic);
        if (!finder.seek((vanished ? vanished->record : result->record()).value(hlklic))) {
            Chyba("SYMODS", 9);
            grid.forgetVanishedRow();
            return;
        }
        table->goTo(finder.recordNumber());
        arguments = {alias, window.publicName(), hlklic};
    }
    window.callMethod("DOKLEDIT", arguments);
}

} // namespace

filtr::filtr() {
    icon("view-file-columns").toolTip("Výběr zobrazených sloupců");
}

void filtr::onClick() {
    showWindow("winfiltr");
}

DetailButton::DetailButton() {
    icon("document-open").toolTip("Detail dokladu");
    method("click", [this](const DocumentNumber& number) { number.isEmpty() ? click() : open(number); });
}

void DetailButton::open(const DocumentNumber& number) {
    if (!showDocument(number))
        Chyba("SYSTEM", 52);
}

void DetailButton::onClick() {
    Grid* grid = currentGrid();
    if (!grid)
        return open({});
    const QString hlklic = upper(textMember(*grid, "hlklic"));
    if (Window& owner = grid->window().mainOfSet(); editsItsRows(owner, hlklic))
        return editInWindow(owner, *grid, hlklic);
    // Asked only on this path, because editInWindow deals with a vanished row itself.
    if (currentGridRowGone())
        return;
    const Cursor* rows = grid->cursor();
    open(hasText(rows, hlklic) ? rows->record().value(hlklic).as<DocumentNumber>() : DocumentNumber());
}

sdoklad::sdoklad(const QString& typdokladu) : typdokladu_(typdokladu) {
    enabled([this] { return pristup(); });
    method("pristup", [this] { return pristup(); });
}

bool sdoklad::pristup() const {
    return hasText(currentGridRows(), typdokladu_);
}

void sdoklad::onClick() {
    // Testing pristup() again also guarantees that currentGridRows() is not null when it is read
    // below.
    if (pristup() && !currentGridRowGone() &&
        !showDocument(currentGridRows()->record().value(typdokladu_).as<DocumentNumber>()))
        Chyba("SYSTEM", 51);
}

} // namespace tavelorn
