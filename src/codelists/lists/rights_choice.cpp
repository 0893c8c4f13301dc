/*
 * Copies the rights that fit the open user editor into a scratch table and shows a window over it.
 * The filter compares three values typed in the editor with the catalogue, and the copy adds two
 * columns for the window's own use.
 */
#include "codelists/lists/rights_choice.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/syprfi.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/tables/work_areas.h"
#include "ui/launchers/launchers.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const QString windowName = "psyprfiobj", copyAlias = "c_syprfi";

QString typedInUserEditor(const QString& property) {
    const auto editor = Window::named("psyluedobj");
    // Without an open editor or such a member the result is an empty text, which the filter then
    // compares like a typed one.
    const std::optional<Value> typed = editor ? editor->member(property) : std::nullopt;
    return typed ? typed->text().trimmed() : QString();
}

Cursor offeredRights() {
    Chyba("SYSTEM", 5);
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    Cursor catalogue = openTable(syprfi::table, "pravo");
    catalogue.setFilter(Formula("modul = lmodul .AND. jednno = ljednno .AND. level = llevel")
                            .with("lmodul", typedInUserEditor("LMODUL"))
                            .with("ljednno", typedInUserEditor("LJEDNNO"))
                            .with("llevel", typedInUserEditor("LLEVEL")));

    std::vector<FieldDefinition> fields;
    for (const auto field : {syprfi::modul, syprfi::jednno, syprfi::level, syprfi::cisl, syprfi::pravo,
                             syprfi::typ, syprfi::init})
        fields.push_back(catalogue.record().definition(field));
    // ZMENA starts as false in each row. REC keeps the catalogue's record number, which leads from
    // a copied row back to its source.
    fields.insert(fields.end(), {FieldDefinition::parse("ZMENA", "L"), FieldDefinition::parse("REC", "I 9")});
    Cursor copy = makeScratchTable(std::move(fields));
    for (const Record& right : catalogue.all())
        copy.insert(copy.newRecord()
                        .copyFrom(right)
                        .setValue("ZMENA", false)
                        .setValue("REC", catalogue.recordNumber()));
    copy.top();
    return copy;
}

} // namespace

void chooseRightsToAdd() {
    // A window that is already open keeps its copy, together with what the user has changed in it.
    if (!Window::named(windowName))
        workAreas::add(copyAlias, offeredRights());
    showNamedWindow(windowName, "syprfi", {copyAlias});
}

} // namespace tavelorn
