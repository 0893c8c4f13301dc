#include "codelists/transfer/procedures.h"

#include "codelists/transfer/export_dialog.h"
#include "codelists/transfer/import_dialog.h"
#include "codelists/transfer/list_window.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

bool ExportCiselnik() {
    const std::optional<ListWindow> list = listWindow();
    if (!list)
        return true;
    if (const auto dialog = Window::create<expcisl>(list->tableAlias, list->viewCode, list->rowsAlias)) {
        dialog->setPublicName("_expcisl");
        dialog->showModal();
    }
    return true;
}

bool ImportCiselnik() {
    const std::optional<ListWindow> list = listWindow();
    if (!list)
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
    if (!list)
        return true;
    const auto dialog = Window::create<impcisl>(list->tableAlias, list->viewCode);
    if (!dialog)
        return true;
    const QString table = workAreas::get(list->tableAlias).tableName();
    if (dialog->openSource("VZOR\\" + table + ".DBF")) {
        dialog->pairByKeyFields();
        dialog->importAll(ImportMode::AddOnly);
    }
    dialog->close();
    return true;
}

} // namespace tavelorn
