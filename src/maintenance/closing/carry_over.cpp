/*
 * Joins the two firms of a year closing: it finds their rows, opens both databases and gives the
 * carry-overs transactions, progress and key lookup across them. CarryOver is obtained through
 * enter or of, which yield nothing without a next firm. Writes go either through write, one
 * transaction a call, or through Batches, which needs a final commit for its last rows. RowsByKey
 * reads one cursor's keys into memory, so later writes must be reported to it through add.
 */
#include "maintenance/closing/carry_over.h"

#include "core/writes/guarded_transaction.h"
#include "handles/symain.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/formula.h"
#include "platform/storage/key.h"
#include "ui/windows/closing_progress.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

std::optional<Record> firmRow(int fino) {
    // A number of zero or less names no firm, so the table isn't opened for it.
    if (fino <= 0)
        return std::nullopt;
    Cursor firms = openTable(symain::table, "fino");
    return firms.seek(fino) ? std::optional(firms.record()) : std::nullopt;
}

Database& databaseOf(const Record& firmRow) {
    return Database::at(asFolder(firmRow[symain::pathf].trimmed()));
}

} // namespace

// The databases are looked up from the members, not the moved-from parameters, which relies on the
// rows being declared before the pointers.
CarryOver::CarryOver(Record openRow, Record nextRow)
    : openRow_(std::move(openRow)), nextRow_(std::move(nextRow)), open_(&databaseOf(openRow_)),
      next_(&databaseOf(nextRow_)) {
    // A step run by the closing window shows its progress in the window's second bar.
    if (const std::shared_ptr<uztepl> shown = Window::named<uztepl>("uztepl"))
        window_ = shown.get();
}

std::optional<Record> CarryOver::nextFirmRow(const Record& openFirmRow) {
    return firmRow(openFirmRow[symain::nextfino]);
}

std::optional<CarryOver> CarryOver::of(int openFino) {
    const std::optional<Record> open = firmRow(openFino);
    const std::optional<Record> next = open ? nextFirmRow(*open) : std::nullopt;
    if (!next) {
        prompter().ask({.text = "Nebyla nalezena nová firma", .title = "Chyba", .icon = MessageIcon::Stop});
        return std::nullopt;
    }
    return CarryOver(*open, *next);
}

std::optional<CarryOver> CarryOver::enter() {
    return of(session().gfino);
}

Date CarryOver::closingDate() const {
    // A next firm starting on 1 January gives 31 December.
    return startDate() - 1;
}

Date CarryOver::startDate() const {
    return nextRow_[symain::startdat];
}

std::optional<Unit> CarryOver::nextUnit(const QString& module, const QString& number) const {
    return Unit::find(*next_, module, number);
}

std::optional<Unit> CarryOver::openUnit(const QString& module, const QString& number) const {
    return Unit::find(*open_, module, number);
}

// An exception from writes skips the commit. The transaction covers the next firm alone, so it
// can't be joined with writeOpen into one.
void CarryOver::write(const std::function<void()>& writes) const {
    GuardedTransaction transaction(*next_);
    writes();
    transaction.commit();
}

void CarryOver::writeOpen(const std::function<void()>& writes) const {
    GuardedTransaction transaction(*open_);
    writes();
    transaction.commit();
}

StepProgress::StepProgress(uztepl* window, int steps) : window_(window) {
    if (window_) {
        // The bar is shared between steps, so each one sets its own length and returns it to zero.
        window_->prubeh.maximum(steps);
        window_->prubeh.setValue(0);
    } else {
        own_ = std::make_unique<sybott>(QString(), steps);
    }
}

// Defined here because the header only forward-declares sybott, and unique_ptr needs the complete
// type to delete it.
StepProgress::~StepProgress() = default;

void StepProgress::show(const QString& text) {
    if (window_)
        window_->stav.setValue(text);
    else
        own_->setText(text);
}

void StepProgress::advance() {
    if (window_)
        window_->prubeh.advance();
    else
        own_->advance();
}

Batches::Batches(Database& firm, int rows) : firm_(&firm), rows_(rows) {}

Batches::~Batches() = default;

void Batches::operator()(const std::function<void()>& writes) {
    // The transaction opens with the first row of a batch, so none is held while there is nothing
    // to write.
    if (!open_)
        open_ = std::make_unique<GuardedTransaction>(*firm_);
    writes();
    // With 200 rows a batch, 450 rows commit at 200 and 400, and the last 50 wait for an explicit
    // commit. The count isn't reset by that commit, and rows_ must not be zero.
    if (++written_ % rows_ == 0)
        commit();
}

void Batches::commit() {
    if (open_)
        open_->commit();
    // Dropping the finished transaction makes the next row open a new one.
    open_.reset();
}

WriteContext asCarriedOver() {
    WriteContext context;
    context.servisni_stav = true;
    return context;
}

Value keyValueOf(const Cursor& ordered, const Record& row) {
    const KeyFormula* key = ordered.key();
    // A cursor opened without an order has no key to evaluate, which is reported as an error
    // rather than as a missing row.
    if (!key)
        throw Error("Tabulka " + ordered.tableName() + " nemá pořadí, podle kterého by se řádek hledal.");
    return key->formula().evaluate(row);
}

bool seekRowLike(Cursor& ordered, const Record& row) {
    return ordered.seekValue(keyValueOf(ordered, row));
}

RowsByKey::RowsByKey(Cursor& ordered) : RowsByKey(ordered, ordered.all()) {}

RowsByKey::RowsByKey(Cursor& ordered, Walk rows) : ordered_(&ordered) {
    // The walk moves this very cursor, so its record number belongs to the current row; a walk of
    // another cursor would pair keys with wrong numbers. emplace ignores a repeated key, which
    // keeps the first row.
    for (const Record& row : rows)
        rows_.emplace(keyOf(row), ordered.recordNumber());
}

Key RowsByKey::keyOf(const Record& row) const {
    // Building and searching share this conversion, so rows from both firms compare alike. It
    // evaluates through the stored pointer, so the cursor must outlive this object.
    return KeyFormula::ofValue(keyValueOf(*ordered_, row));
}

std::optional<RecordNumber> RowsByKey::find(const Record& row) const {
    const auto found = rows_.find(keyOf(row));
    return found == rows_.end() ? std::nullopt : std::optional(found->second);
}

bool RowsByKey::add(const Record& row, RecordNumber at) {
    return rows_.emplace(keyOf(row), at).second;
}

} // namespace tavelorn
