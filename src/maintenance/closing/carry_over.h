#pragma once

#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "platform/storage/key.h"

#include <functional>
#include <map>

namespace tavelorn {

class GuardedTransaction;
class sybott;
class uztepl;

/// The open firm and its next firm, both open at once for the carry-overs of the year closing. It reads the
/// one and writes the other through their own databases, and leaves the session, which stays on the open
/// firm, as it is: a routine that must work in a unit of the next firm names it, as `nextUnit()` gives it.
///
/// A carry-over routine is written so that it can run again: each one looks for what an earlier run wrote and
/// rewrites it, so that a run after corrections in the closed year ends where one run on the corrected data
/// would. Its writes into the next firm go through `write()`, in transactions short enough that others may
/// work in the next firm meanwhile, and never with a question inside one.
class CarryOver {
public:
    /// The frame of the open firm and its next firm. Without a next firm the user is told "Nebyla nalezena
    /// nová firma", and there is nothing to carry over into.
    static std::optional<CarryOver> enter();
    /// The same for the firm of that number, whoever is logged in.
    static std::optional<CarryOver> of(int openFino);
    /// The row of MAIN\SYMAIN that `nextfino` of the firm names; nothing when it names none, as after a
    /// closing that broke before the next firm was whole.
    static std::optional<Record> nextFirmRow(const Record& openFirmRow);

    Database& open() const { return *open_; }
    Database& next() const { return *next_; }
    /// The rows of MAIN\SYMAIN as they were on entering.
    const Record& openRow() const { return openRow_; }
    const Record& nextRow() const { return nextRow_; }
    /// The last day of the closed period: the day before the next firm's period begins.
    Date closingDate() const;
    /// The first day of the next firm's period.
    Date startDate() const;

    /// The unit of the next firm, which the next firm may lack.
    std::optional<Unit> nextUnit(const QString& module, const QString& number) const;
    std::optional<Unit> openUnit(const QString& module, const QString& number) const;

    /// Shows the progress of the steps in the second bar of the closing window.
    void reportTo(uztepl& window) { window_ = &window; }
    uztepl* window() const { return window_; }

    /// Runs `writes` in one transaction on the next firm, which is rolled back when they throw.
    void write(const std::function<void()>& writes) const;
    /// The same on the open firm, for what a carry-over marks there.
    void writeOpen(const std::function<void()>& writes) const;

private:
    CarryOver(Record openRow, Record nextRow);

    Record openRow_;
    Record nextRow_;
    Database* open_;
    Database* next_;
    uztepl* window_ = nullptr;
};

/// How far a step of the carry-over is: in the second bar of the closing window when it has one, and
/// otherwise in a progress window of its own.
class StepProgress {
public:
    StepProgress(const CarryOver& frame, int steps) : StepProgress(frame.window(), steps) {}
    StepProgress(uztepl* window, int steps);
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;
    ~StepProgress();

    /// The row that the step works on.
    void show(const QString& text);
    void advance();

private:
    uztepl* window_;
    std::unique_ptr<sybott> own_;
};

/// The writes of a step into a firm, committed every few rows, so that others who work there meanwhile wait
/// little for their turn. What is not committed when it goes is rolled back; the step runs again for it.
class Batches {
public:
    explicit Batches(Database& firm, int rows = 200);
    Batches(const Batches&) = delete;
    Batches& operator=(const Batches&) = delete;
    ~Batches();

    /// The writes of one row.
    void operator()(const std::function<void()>& writes);
    void commit();

private:
    Database* firm_;
    int rows_;
    int written_ = 0;
    std::unique_ptr<GuardedTransaction> open_;
};

/// Rows written straight into the next firm as they stand in the open one: only sums follow them.
WriteContext asCarriedOver();

/// The value of the key of the cursor's order for a row of another table of the same structure.
Value keyValueOf(const Cursor& ordered, const Record& row);
/// Whether the table has a row whose key in the cursor's order is that of `row`; it stands on it then.
bool seekRowLike(Cursor& ordered, const Record& row);

/// The keys that a table holds in the cursor's order, with the record number of the first row of each, read
/// in one walk: a carry-over that asks of every row of the closed year whether the next firm has it asks
/// this, not the store, which on a server would be a round trip a row.
class RowsByKey {
public:
    explicit RowsByKey(Cursor& ordered);
    /// Of the rows that the walk of that cursor gives, such as those of one unit's documents.
    RowsByKey(Cursor& ordered, Walk rows);

    /// The key that `row`, of this table or another of the same structure, has in the cursor's order.
    Key keyOf(const Record& row) const;
    std::optional<RecordNumber> find(const Record& row) const;
    /// Takes in a row written since; false when its key was there already.
    bool add(const Record& row, RecordNumber at);

private:
    const Cursor* ordered_;
    std::map<Key, RecordNumber> rows_;
};

} // namespace tavelorn
