/*
 * Lets the user edit one row of a cursor that the opener shows. The constructor copies the row
 * into the window's record; save() checks it, writes it back, refreshes the owner and closes,
 * while a refusal leaves the dialog open. A live table's row also has to pass the list's setting
 * and is written in a transaction; a working copy's row is only marked for a later save.
 */
#include "codelists/details/detpol.h"

#include "codelists/lists/code_table.h"
#include "core/writes/guarded_transaction.h"
#include "handles/listrow.h"
#include "handles/row_marks.h"
#include "platform/values/clock.h"

namespace tavelorn {

DetailCall DetailCall::from(std::span<Value> arguments) {
    // Arguments left out read as empty: the alias alone means an existing row with no extra value.
    const auto at = [&](std::size_t index) { return index < arguments.size() ? arguments[index] : Value(); };
    return {workAreas::get(at(0).as<QString>()).twin(), !at(1).isEmpty(), at(2)};
}

// An underscore at the start of the table's name marks a working copy: `_rows` gives ostre false,
// `rows` true.
detpol::detpol(const DetailCall& call, Live<QString> caption, KeyCheck check)
    : detform(std::move(caption)), novaveta(call.isNew), ostre(!call.rows.tableName().startsWith(u'_')),
      extra(call.extra), rows_(call.rows.twin()), number_(novaveta ? 0 : rows_->recordNumber()),
      check_(std::move(check)) {
    record() = loaded_ = novaveta ? rows_->newRecord() : rows_->record();
    property("dokldata", record());
    property({"aktali", rows_.soubali()});
    property({"novaveta", novaveta});
    property({"ostre", ostre});
}

Layout detpol::layout() {
    const auto mayWrite = [this] { return !isReadOnly(); };
    return Column{
        fields(),
        Buttons{button("uloz", "\\<Ulož", [this] { save(); })
                    .icon("document-save")
                    .shortcut("CTRL+S")
                    .visible(mayWrite),
                closeButton("konec", "\\<Skonči")},
    };
}

bool detpol::init() {
    initform();
    return true;
}

bool detpol::checkRow() {
    return check_.accepts(*this, *rows_, number_);
}

bool detpol::save() {
    if (isReadOnly() || !checkRow())
        return false;
    if (ostre && !settingAccepts(IsprisText("KONTRAKCE", CodeTable(rows_->tableName()).place()), *this))
        return false;
    write();
    mainOfSet().refresh();
    close(true);
    return true;
}

void detpol::stampChange() {
    if (record().has(listrow::datopra))
        record().set(listrow::datopra, Clock::now());
}

void detpol::write() {
    stampChange();
    // The marks go into a copy, so the dialog's record keeps its own number. With four rows in the
    // working copy, a new one gets -5.
    Record row = record();
    if (row.has(row_marks::zmena))
        row.set(row_marks::zmena, !ostre);
    // No stored row has a negative number, so the write-back takes this one for new.
    if (novaveta && !ostre && row.has(listrow::nrrec))
        row.set(listrow::nrrec, -(rows_->rowCount() + 1));

    std::optional<GuardedTransaction> transaction;
    if (ostre)
        transaction.emplace(rows_->database());
    if (novaveta) {
        rows_->insert(row);
    } else {
        // The cursor may have moved since opening, so the row is found again by the number taken
        // then. Fields equal to loaded_ are left out of the update.
        rows_->goTo(number_);
        rows_->update(row.changesSince(loaded_));
    }
    if (transaction)
        transaction->commit();
}

} // namespace tavelorn
