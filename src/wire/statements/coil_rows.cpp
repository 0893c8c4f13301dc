/*
 * Builds the grid in which coils are entered and keeps each row's stock figures current. Opening
 * the batch list runs the page's lists.batches, through which batches() notes CDISP; choosing a
 * batch runs takeBatch, which notes KDISP and REST; leaving the weight runs checkWeight, which
 * reads what the two have noted. All of them work on the current row of one cursor, which must
 * outlive the columns because their callbacks hold it by reference.
 */
#include "wire/statements/coil_rows.h"

#include "core/messages.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/page_spinner.h"

namespace tavelorn::coilrows {

Items batches(Cursor& rows, const QString& location, const QString& code,
              const std::function<bool(const QString& batch)>& offered) {
    Decimal total;
    // batchList fills total by reference, so it has to run before the update that stores it.
    Items items = batchList(location, code, total, offered);
    rows.update({Change::named("CDISP", total)});
    return items;
}

void takeBatch(Cursor& rows, ComboBox& combo) {
    const Item* chosen = combo.chosenItem();
    // Without a chosen item the stock becomes 0 and the rest empty, so nothing of an earlier batch
    // lingers in the row.
    const Decimal left = chosen ? chosen->cell(2).as<Decimal>() : Decimal();
    rows.update(
        {Change::named("KDISP", left), Change::named("REST", chosen ? chosen->cell(1).text() : QString())});
    if (left <= 0)
        Chyba("QVT", 2);
}

void checkWeight(const Record& row) {
    const Decimal weight = row.value("MNOZ").as<Decimal>();
    // The missing batch is told first, since KDISP means nothing without one. With KDISP 500 and
    // CDISP 800, a weight of 600 gives message 302, 900 gives 301 and 500 none.
    if (row.value("PROVEDENI").text().trimmed().isEmpty())
        Chyba("QVT", 5);
    else if (weight > row.value("KDISP").as<Decimal>())
        Chyba("QVT", weight > row.value("CDISP").as<Decimal>() ? 301 : 302);
}

std::vector<GridColumn> columns(Cursor& rows, const Lists& lists) {
    // Reads the row at the moment of the call, so a list opened later follows the diameter and
    // kind entered by then.
    const auto ofRow = [&rows](const char* name) { return rows.record().value(name); };
    std::vector<GridColumn> shown;
    if (lists.ofEveryKind) {
        Control& kind =
            make<ComboBox>().named("druh").items(std::function<Items()>(materialKinds)).columns({{4}, {20}});
        shown.push_back(column("Typ", Formula("DRUH")).width(4).editable(kind));
    }
    Control& diameter = pageSpinner(make<Spinner>().named("prumer"), 999, Decimal(1) / 10, "999.99");
    Control& grade = make<ComboBox>()
                         .named("jakost")
                         .items(std::function<Items()>([ofRow, location = lists.location] {
                             return gradeList(location(), ofRow("PRUMER").as<Decimal>());
                         }))
                         .columns({{10}, {10}});
    shown.push_back(column("Průměr", Formula("PRUMER")).width(8).mask("999.99").editable(diameter));
    shown.push_back(column("Jakost", Formula("JAKOST")).width(10).editable(grade));
    if (lists.ofEveryKind) {
        Control& winding =
            make<ComboBox>()
                .named("navin")
                .items(std::function<Items()>([ofRow, location = lists.location] {
                    return windingList(location(), ofRow("DRUH").text(), ofRow("PRUMER").as<Decimal>());
                }))
                .columns({{10}, {20}, {10}});
        shown.push_back(column("Návin", Formula("NAVIN")).width(10).editable(winding));
    }
    // The list's last column has no width but is the bound one: the user sees the readable text of
    // column 0 while the row stores column 3. The check returns true even for a batch without
    // stock, so takeBatch's message does not hold the user in the field.
    Control& batch =
        make<ComboBox>()
            .named("provedeni")
            .items(std::function<Items()>([batches = lists.batches] { return readableBatches(batches()); }))
            .columns({{24}, {10}, {10}, {0}})
            .boundColumn(3)
            .shownColumn(0)
            .valid([&rows](ComboBox& combo) { return takeBatch(rows, combo), true; });
    Control& weight = make<TextBox>().named("mnoz").decimals(3).left([&rows] { checkWeight(rows.record()); });
    // PROVEDENI is stored raw and made readable only for display. The last two columns have no
    // editor, as their figures are written by the batch callbacks.
    shown.insert(shown.end(), {column("Provedení", Formula("PROVEDENI"))
                                   .width(22)
                                   .shownAs([](const Record& row) { return shownBatch(row, "PROVEDENI"); })
                                   .editable(batch),
                               column("Množství", Formula("MNOZ")).width(10).editable(weight),
                               column("kusy", Formula("KUSY")).width(6).editable(),
                               column("Č. zakázky", Formula("CZAK")).width(10).editable(),
                               column("K dispozici", Formula("KDISP")).width(10),
                               column("Možnost", Formula("CDISP")).width(10)});
    return shown;
}

} // namespace tavelorn::coilrows
