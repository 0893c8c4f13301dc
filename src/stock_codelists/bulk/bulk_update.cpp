/*
 * Gives the bulk update windows of the item list their shared fields and their run over the items.
 * A derived window supplies update(), which runButtons() starts; from there openItems() yields the
 * list and forEachItem() checks the right, collects the rows through scope() and calls back for
 * those that still exist. The callback can group its writes in together() and stamp the item with
 * markChanged(). What scope() picks depends on the members that scopeFields() binds to its boxes.
 */
#include "stock_codelists/bulk/bulk_update.h"

#include "codelists/lists/code_table.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "handles/skcisl.h"
#include "handles/vkcisl.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "ui/controls/value_lists.h"
#include "ui/windows/progress.h"

namespace tavelorn {

// An empty modul means "SK", and " vk " becomes "VK", the exact text that workItems() compares
// with. Both dates start at the session's date.
BulkUpdateWindow::BulkUpdateWindow(const QString& caption, const QString& modul, const QString& jednno,
                                   const QString& filtr, const QString& refali)
    : mainform(caption), modul(upper(modul.trimmed()).isEmpty() ? QString("SK") : upper(modul.trimmed())),
      jednno(jednno.trimmed()), filtr(filtr), refali(refali.trimmed()), aktdat(session().gdatum),
      datplat(session().gdatum) {
    setModal(true);
    setMaximizable(false);
    // The parameters have the same names as the members, so this-> is needed to publish the
    // trimmed values and not the raw arguments.
    property("modul", this->modul);
    property("jednno", this->jednno);
    property("filtr", this->filtr);
    property("refali", this->refali);
}

Unit BulkUpdateWindow::itemsUnit() const {
    // A jednno that is not found among the firm's "SK" units falls back to the current unit, just
    // as an empty one does.
    if (!jednno.isEmpty())
        if (std::optional<Unit> unit = Unit::find(session().firm(), "SK", jednno))
            return *unit;
    return Unit::current();
}

Cursor BulkUpdateWindow::openItems() const {
    return itemsUnit().open(workItems() ? vkcisl::table : skcisl::table, "kod");
}

std::vector<RecordNumber> BulkUpdateWindow::scope(Cursor& items) const {
    std::vector<RecordNumber> rows;
    // The list's selection counts only while its box is ticked and its work area is open;
    // otherwise the code and commodity boxes decide, and with neither ticked every item is taken.
    if (iakt && !refali.isEmpty() && workAreas::find(refali)) {
        Cursor shown = workAreas::get(refali).clone();
        Cursor byNumber = items.openAgain("nrrec");
        // A shown row whose number is not found goes in as 0, so the count still equals the rows
        // shown; forEachItem() passes over it.
        for (const Record& row : shown.all())
            rows.push_back(byNumber.seek(row[skcisl::nrrec]) ? byNumber.recordNumber() : RecordNumber(0));
        return rows;
    }
    const QString code = kod.trimmed();
    const QString commodity = komodita.trimmed();
    // With both boxes ticked an item must match both. Code "AB" takes "AB10" but not "CAB1", and
    // an empty text matches every item.
    for (const Record& item : items.all()) {
        if (ikod && !item[skcisl::kod].startsWith(code))
            continue;
        if (ikomo && !item[skcisl::komodita].startsWith(commodity))
            continue;
        rows.push_back(items.recordNumber());
    }
    return rows;
}

void BulkUpdateWindow::forEachItem(Cursor& items, const QString& progressText,
                                   const std::function<void(const Record&)>& each) {
    // Prices and discounts are part of an item's card, which only who may edit the item changes.
    if (!mayStoreListRow(items, true)) {
        const Scope lent{{"seznam", workItems() ? QString("výkonů") : QString("zboží")}};
        Chyba("SKCISL", 20);
        return;
    }
    // The numbers are collected before the first callback, so that its writes or moves of the
    // cursor cannot upset the walk.
    const std::vector<RecordNumber> rows = scope(items);
    // One more than the rows, so an empty scope still gives a length of 1 and not 0.
    sybott progress(progressText, Decimal(int(rows.size()) + 1));
    for (const RecordNumber row : rows) {
        // A row may have been deleted since it was collected. The callback gets a copy of the
        // record, which stays as it was read while items is updated or moved.
        if (row != RecordNumber(0) && items.goTo(row) && !items.isDeleted())
            each(Record(items.record()));
        progress.advance();
    }
}

void BulkUpdateWindow::together(const std::function<void()>& writes) const {
    // An exception from writes() skips the commit, so no part of the item's changes is kept.
    GuardedTransaction transaction(itemsUnit().firm());
    writes();
    transaction.commit();
}

void BulkUpdateWindow::markChanged(Cursor& items) {
    items.update({{skcisl::datopra, Clock::now()}});
}

Layout BulkUpdateWindow::scopeFields(bool withDates, bool underHeading) {
    Layout dates = withDates ? Layout(Form{{"Aktuální datum", field("aktdat", aktdat)},
                                           {"Datum platnosti", field("datplat", datplat)}})
                             : Layout();
    // Under the group heading the caption is just "kódu"; without it the words move into each
    // caption, "Zpracovat dle kódu".
    const QString lead = underHeading ? QString() : QString("Zpracovat dle ");
    Layout byCode = Row{field("ikod", ikod).caption(lead + "kódu"),
                        field("kod", kod).upper().length(25).enabled([this] { return ikod; }), spacer()};
    Layout byCommodity =
        Row{field("ikomo", ikomo).caption(lead + "komodity"),
            field("komodita", komodita).length(10).enabled([this] { return ikomo; }), spacer()};
    Layout current =
        field("iakt", iakt)
            .caption(underHeading ? QString("aktuálního výběru v číselníku")
                                  : QString("Zpracovat položky dle aktuálního výběru v číselníku"));
    if (underHeading)
        return Column{dates, Group{"Zpracovat dle", byCode, byCommodity, current}};
    return Column{dates, byCode, byCommodity, current};
}

Layout BulkUpdateWindow::levelFields(Levels& levels, const QString& caption, Decimal lowest, Decimal highest,
                                     bool withPercent) {
    // Levels count from 1 and the arrays from 0, so caption "Cena #" with n = 3 reads "Cena 3" and
    // uses index 2. The fields and the enabling condition refer to levels itself, which must
    // therefore live as long as the window.
    const auto row = [&](int n) -> Layout {
        const QString number = QString::number(n);
        QString text = caption;
        text.replace("#", number);
        Layout amount = field<Spinner>("zmena" + number, levels.amounts[n - 1])
                            .range(lowest, highest)
                            .decimals(2)
                            .width(10)
                            .enabled([&levels, n] { return levels.ticked[n - 1]; });
        return Row{field("koef" + number, levels.ticked[n - 1]).caption(text), amount,
                   withPercent ? Layout(label("%")) : Layout(), spacer()};
    };
    return Row{Column{row(1), row(2), row(3), row(4)}, Column{row(5), row(6), row(7), row(8)}};
}

Layout BulkUpdateWindow::runButtons() {
    return Buttons{spacer(), button("aktual", "\\<Aktualizovat", [this] { update(); }),
                   closeButton("konec", "S\\<končit").asCancel()};
}

Decimal placesOfStep(const QString& code) {
    // A blank code is read as "20".
    return zaokrcombo::placesOf(code.trimmed().isEmpty() ? QString("20") : code.trimmed());
}

std::optional<Record> rowBegunBy(Cursor& dated, const KeyPieces& key, Date date) {
    KeyPieces atDate = key;
    atDate.push_back(date);
    Cursor rows = dated.clone();
    // The range keeps the search among rows of this key, so it cannot end on a neighbouring key.
    // With rows from 1 January and 1 March, 15 February gives the January row, and a date before 1
    // January gives none.
    rows.setRange(key).seekNearestKey(atDate);
    if (rows.atEnd())
        return std::nullopt;
    return rows.record();
}

Field<Decimal> levelField(const char* stem, int n) {
    static const char* prices[] = {"CENA1", "CENA2", "CENA3", "CENA4", "CENA5", "CENA6", "CENA7", "CENA8"};
    static const char* discounts[] = {"SLEVA1", "SLEVA2", "SLEVA3", "SLEVA4",
                                      "SLEVA5", "SLEVA6", "SLEVA7", "SLEVA8"};
    // "CENA" with 3 gives CENA3, and any other stem gives the SLEVA column. As n - 1 indexes the
    // array directly, n must lie between 1 and 8.
    return Field<Decimal>(QByteArray(stem) == "CENA" ? prices[n - 1] : discounts[n - 1]);
}

} // namespace tavelorn
