/*
 * Opens the windows that carry a code list out to a file or bring rows in from one. Each entry
 * point takes the list from listWindow(), does nothing when there is none, and builds its window
 * from the aliases found there. Both imports and ExportCiselnik() check the user's rights first,
 * and the check itself shows the refusal. The result is true on every path, so it tells nothing
 * about whether a window opened or rows were written.
 */
#include "codelists/transfer/procedures.h"

#include "codelists/lists/code_table.h"
#include "codelists/transfer/export_dialog.h"
#include "codelists/transfer/import_dialog.h"
#include "codelists/transfer/list_window.h"
#include "core/messages.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

/// The import writes no row that the list's buttons would not let the user write; one who may neither add
/// nor change any is told so before the dialog opens.
bool mayImport(const ListWindow& list) {
    const Cursor& table = workAreas::get(list.tableAlias);
    // The flag says whether the row is stored already: false asks for the right to add, true for
    // the right to change. Either one is enough to go on.
    if (mayStoreListRow(table, false) || mayStoreListRow(table, true))
        return true;
    const Scope lent{{"ciselnik", CodeTable(table.tableName()).code()}};
    Chyba("IMPORT", 40);
    return false;
}

bool mayExport(const ListWindow& list) {
    const Cursor& table = workAreas::get(list.tableAlias);
    if (mayExportList(table))
        return true;
    const Scope lent{{"ciselnik", CodeTable(table.tableName()).code()}};
    Chyba("EXPORT", 40);
    return false;
}

} // namespace

bool ExportCiselnik() {
    const std::optional<ListWindow> list = listWindow();
    if (!list || !mayExport(*list))
        return true;
    if (const auto dialog = Window::create<expcisl>(list->tableAlias, list->viewCode, list->rowsAlias)) {
        dialog->setPublicName("_expcisl");
        dialog->showModal();
    }
    return true;
}

bool ImportCiselnik() {
    const std::optional<ListWindow> list = listWindow();
    if (!list || !mayImport(*list))
        return true;
    if (const auto dialog = Window::create<impcisl>(list->tableAlias, list->viewCode)) {
        dialog->setPublicName("_Impcisl");
        dialog->showModal();
    }
    return true;
}

bool UlozCiselnik() {
    const std::optional<ListWindow> list = listWindow();
    if (!list)
        return true;
    if (const auto dialog = Window::from(registry().create("mainexport", {list->rowsAlias, QString(), QString()}))) {
        dialog->setPublicName("_Savecisl");
        dialog->showModal();
    }
    return true;
}

bool ImportujVzor() {
    const std::optional<ListWindow> list = listWindow();
    if (!list || !mayImport(*list))
        return true;
    const auto dialog = Window::create<impcisl>(list->tableAlias, list->viewCode);
    if (!dialog)
        return true;
    const QString table = workAreas::get(list->tableAlias).tableName();
    // This dialog is not shown modally but driven from here. The order matters: the source must be
    // open before its fields are paired, and paired before rows are added. A source that does not
    // open skips both steps, and the dialog is closed either way.
    if (dialog->openSource("VZOR\\" + table + ".DBF")) {
        dialog->pairByKeyFields();
        dialog->importAll(ImportMode::AddOnly);
    }
    dialog->close();
    return true;
}

} // namespace tavelorn
