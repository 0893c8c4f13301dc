/*
 * Opens the task editor with a document number and a due date already filled in. subjectInFront
 * picks the source, the active document before the current grid row, and subjectOf turns either
 * header into the same pair. Nothing is stored here; the values only travel as the editor's
 * arguments.
 */
#include "workflow/tasks/launching/add_task.h"

#include "core/context/unit.h"
#include "documents/framework/edited_document.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "ui/windows/current_grid.h"

#include <optional>

namespace tavelorn {
namespace {

const QString editorName = "PZPRACUKOLOBJ";

struct Subject {
    QString doklad;
    Date due;
};

/// The document that a header names, due as its module keeps its items.
Subject subjectOf(const Record& header) {
    if (!header.has(sypohb::doklad) || header[sypohb::doklad].isEmpty())
        return {};
    const DocumentNumber number = header[sypohb::doklad];
    Cursor modules = openTable(symods::table, "kod");
    const QString items = modules.seek(number.module()) ? modules[symods::skltyp] : QString();
    // Each date is read only if the header has that field: a PZHB module gives phdat, a UCHB
    // module spldat. Another kind, an unknown module or a lacking field gives an empty date.
    const Date due = items == u"PZHB" && header.has(sypohb::phdat)    ? header[sypohb::phdat]
                     : items == u"UCHB" && header.has(sypohb::spldat) ? header[sypohb::spldat]
                                                                      : Date();
    return {number.text(), due};
}

/// None when the list's row that the user chose has gone meanwhile, the user told.
std::optional<Subject> subjectInFront() {
    if (EditedDocument* document = documentOf(session().gaktobj)) {
        // An active document without a number does not end the search; the grid row is tried next.
        if (Subject found = subjectOf(document->header()); !found.doklad.isEmpty())
            return found;
    }
    if (currentGridRowGone())
        return std::nullopt;
    const Cursor* rows = currentGridRows();
    return rows && !rows->atEnd() ? subjectOf(rows->record()) : Subject{};
}

} // namespace

void PRIDEJUKOL() {
    if (const auto open = Window::named(editorName)) {
        open->show();
        return;
    }
    // No value means stop. An empty Subject, as when there is no grid, still opens the editor,
    // just without document and date.
    const std::optional<Subject> chosen = subjectInFront();
    if (!chosen)
        return;
    const Subject& subject = *chosen;
    const Value due = subject.due.isEmpty() ? Value() : Value(subject.due);
    if (const auto editor =
            Window::from(registry().create("zpracukol", {0, false, editorName, subject.doklad, due})))
        editor->show();
}

} // namespace tavelorn
