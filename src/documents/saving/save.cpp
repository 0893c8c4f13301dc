/*
 * Gives the steps of a save one way to write rows and to collect what fails. The constructor reads
 * the document's header and throws when there is none, so no step runs without a stored document.
 * After that, refusals and exceptions caught here become entries in the shared result, filed under
 * the row key current at that moment, and the save goes on.
 */
#include "documents/saving/save.h"

#include "core/failures.h"
#include "core/messages.h"

namespace tavelorn {
namespace {

Record storedHeader(const Unit& unit, const DocumentNumber& doklad) {
    Cursor headers = openHeaders(unit);
    if (doklad.isEmpty() || !headers.seek(doklad))
        throw Error(missingDocumentMessage(doklad));
    return headers.record();
}

} // namespace

QString missingDocumentMessage(const DocumentNumber& doklad) {
    return "Položky nelze uložit, doklad " + doklad.text() + " neexistuje.";
}

Save::Save(const Unit& unit, const DocumentNumber& doklad, const SaveOptions& options)
    : unit(unit), module(unit.moduleRow()), doklad(doklad), options(options),
      kind(options.itemKind ? *options.itemKind : itemKindOf(unit)), header(storedHeader(unit, doklad)) {}

// The row may belong to another document, but its log entries stay under the one being saved. The
// set of redrawn productions is shared by pointer, so what a write adds reaches the costing at the
// end.
WriteContext Save::contextFor(const DocumentNumber& document, const StockAccounts& accounts) const {
    WriteContext context(unit, document);
    context.logKey = doklad;
    context.upd_db_denik = options.flags.upd_db_denik;
    context.g_uconline = options.flags.g_uconline;
    context._neukladej_importovane_sn = options.flags._neukladej_importovane_sn;
    context.roucetskl = accounts.stock;
    context.roucetznc = accounts.counter;
    context.redrawnProductions = redrawnProductions;
    return context;
}

// Only a refusal is caught; other exceptions pass on to the enclosing step.
std::optional<StockAccounts> Save::accounts(const QString& verb, const Record& row,
                                            const std::function<StockAccounts()>& derive) {
    try {
        return derive();
    } catch (const Refusal& refusal) {
        ZapError(doklad.text(), refusal.group, refusal.number, refusal.message(), &unit.firm());
        result.failures.push_back({RowFailure::Skipped, docklic, failureLine(verb, row), refusal.message()});
        return std::nullopt;
    }
}

bool Save::write(const Cursor& table, const QString& verb, const Record& row,
                 const std::function<void()>& work) {
    // The write does not wait for the disk; SaveDoc waits once at its end.
    return writeGuarded(table, {.key = docklic, .what = failureLine(verb, row)}, result, work, OnDisk::Later);
}

void Save::step(const QString& failureLine, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        ZapErr(failure, failureLine, openItems(unit, kind));
        // The last field marks a storage failure, on which SharedTransaction takes the whole row
        // back; other failures leave standing what the row has written.
        result.failures.push_back({RowFailure::Failed, docklic, failureLine,
                                   QString::fromUtf8(failure.what()),
                                   dynamic_cast<const StorageError*>(&failure) != nullptr});
    }
}

} // namespace tavelorn
