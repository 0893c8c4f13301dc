/*
 * Lets the user tick fields of a code list and writes the rows with those fields into an exchange
 * file. init() fills the list box from fields_ in the same order, so that writeFile() can turn a
 * checked index straight back into a field definition; the two must never be sorted or filtered
 * apart. writeFile() runs its checks first and leaves the dialog open when one of them stops it.
 */
#include "codelists/transfer/export_dialog.h"

#include "codelists/transfer/exchange_file.h"
#include "codelists/transfer/list_window.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

expcisl::expcisl(const QString& tableAlias, const QString& viewCode, const QString& rowsAlias)
    : mainform("Export položek číselníku"), tableAlias_(tableAlias), viewCode_(viewCode),
      rowsAlias_(rowsAlias.isEmpty() ? tableAlias : rowsAlias) {
    setModal(true);
}

Layout expcisl::layout() {
    return Column{
        label("Vyberte pole, která se zapíší:"),
        field<ListBox>("seznam").flippedByClick().lines(14),
        Form{{"\\<Soubor", field("soubor", soubor).length(120),
              button("vsoubor", ".\\<..", [this] { chooseFile(); }).withoutValidation()}},
        field("poslexp", expdat).caption("Exportovat pouze poslední změny").visible([this] {
            return hasExportDate_;
        }),
        Buttons{spacer(), button("export", "E\\<xport", [this] { writeFile(); }).asDefault(),
                button("konec", "S\\<končit", [this] { close(); }).asCancel()},
    };
}

bool expcisl::init() {
    const Cursor& table = workAreas::get(tableAlias_);
    fields_ = exchangedFields(table);
    hasExportDate_ = table.has("DATEXP");
    // The box starts ticked when the table has DATEXP. Without that field it is hidden and stays
    // false, so the whole list is written.
    expdat = hasExportDate_;
    Items items;
    for (const FieldDefinition& field : fields_) {
        items.add({columnCaption(viewCode_, field.name)});
        items[items.count() - 1].checked = true;
    }
    control<ListBox>("seznam").items(std::move(items)).setCurrentIndex(0);
    return !fields_.empty();
}

void expcisl::chooseFile() {
    const QString own = asFolder(userRow()[sylusk::pathexp].trimmed());
    const QString folder = folderExists(own) ? own : QString();
    // The suggested name is the first six characters of the view code: SKCISL01 gives SKCISL.DBF,
    // with no folder before it when the user's own folder does not exist.
    const std::optional<QString> path = prompter().askPath(
        {.kind = FileRequest::Save, .title = "Soubor", .path = folder + viewCode_.left(6) + ".DBF", .extensions = "dbf"});
    soubor = path.value_or(QString());
    refresh();
}

void expcisl::writeFile() {
    if (soubor.trimmed().isEmpty()) {
        Chyba("EXPORT", 10);
        return;
    }
    std::vector<FieldDefinition> chosen;
    for (const int index : control<ListBox>("seznam").checkedIndexes())
        chosen.push_back(fields_[index]);
    if (chosen.empty()) {
        Chyba("EXPORT", 13);
        return;
    }
    const QString path = soubor.trimmed();
    const Scope lent{{"soubor", path}};
    if (fileExists(path) && !Chyba("EXPORT", 14))
        return;
    // The rows may come from another alias than the table whose fields init() offered. If the
    // writing throws, close() is not reached.
    Cursor rows = workAreas::get(rowsAlias_).clone();
    writeExchangeFile(path, rows, chosen, expdat && hasExportDate_);
    close();
}

} // namespace tavelorn
