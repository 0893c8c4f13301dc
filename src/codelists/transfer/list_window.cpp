/*
 * Finds the code list behind a window by evaluating the window's members as formulas, so any
 * window with members of these names will do. It also looks up the captions under which the user
 * sees the fields.
 */
#include "codelists/transfer/list_window.h"

#include "core/context/session.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/forms/prompter.h"
#include "platform/tables/work_areas.h"
#include "ui/grids/column_file.h"

namespace tavelorn {
namespace {

// Window "w" and path "polozky.modul" are evaluated as "w.polozky.modul".
QString member(const QString& window, const QString& path) {
    return Formula(window + "." + path).evaluate().text().trimmed();
}

/// A window without a code list of its own, such as a register whose pop-up offers the same rows.
std::nullopt_t refused(const QString& text) {
    prompter().ask({text, "Chyba", MessageIcon::Stop});
    return std::nullopt;
}

} // namespace

std::optional<ListWindow> listWindow() {
    const std::optional<Value> lent = variables::find("gcislobj");
    ListWindow window{lent ? lent->text().trimmed() : session().gaktobj, {}, {}, {}};
    try {
        window.tableAlias = member(window.name, "aktali");
        window.rowsAlias = member(window.name, "polozky.zdrojali");
        window.viewCode = member(window.name, "polozky.modul") + member(window.name, "polozky.soubor") +
                          member(window.name, "polozky.jednno");
    } catch (const Error&) {
        // An Error from any of the members means that the window shows no code list.
        return refused("Okno " + window.name + " neukazuje číselník, jehož věty by se daly přenést.");
    }
    if (!workAreas::find(window.tableAlias))
        return refused("Okno " + window.name + " nemá otevřenou tabulku číselníku.");
    // The table itself must be open, but a missing work area of the grid's rows only widens the
    // choice to the whole list.
    if (!workAreas::find(window.rowsAlias))
        window.rowsAlias = window.tableAlias;
    return window;
}

QString columnCaption(const QString& viewCode, const QString& field) {
    if (viewCode.isEmpty())
        return field;
    for (const ViewColumn& column : userColumns(viewCode)) {
        // Padding and case do not matter in the comparison, and a column with a blank caption is
        // passed over, so the field's name is shown instead.
        if (column.code.trimmed().compare(field, Qt::CaseInsensitive) == 0 && !column.caption.trimmed().isEmpty())
            return column.caption.trimmed();
    }
    return field;
}

} // namespace tavelorn
