#pragma once

#include "core/context/unit.h"
#include "platform/tables/transaction.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

/// The writes of a state change that wait for their commit. They are committed before anything waits for
/// the user or an action runs, so that one change without actions is one transaction, and a failure undoes
/// only what is not committed yet.
class PendingWrites {
public:
    explicit PendingWrites(Database& firm) : firm_(&firm) {}
    void begin() {
        if (!open_)
            open_.emplace(*firm_);
    }
    void commit() {
        if (open_)
            open_->commit();
        open_.reset();
    }
    void rollBack() { open_.reset(); }

private:
    Database* firm_;
    std::optional<Transaction> open_;
};

/// A bulk change: its identifier stamped into every history row that it writes, and its quantity.
struct BulkRun {
    QString id;   ///< _SkupId
    Decimal mnoz; ///< _StMnoz
};

/// What the routines of a state change share: the unit's state table, the document as the change holds it,
/// the performer and the bulk run.
struct StateRun {
    StateRun(const Unit& unit, QString performer, const BulkRun* bulk = nullptr);

    Unit unit;
    Cursor states;        ///< _stavali, in the order STAV
    RunningChange change; ///< _pohbdata, _pstav, _nstav, _krokstavu, plporadi
    QString performer;    ///< inzadaval
    const BulkRun* bulk;  ///< null outside a bulk change
    bool inChange = true; ///< false while a new document's initial state is written
    PendingWrites pending;
};

/// A state row with the names that the writer of the history needs.
struct StateToWrite {
    QString code;        ///< STAV
    QString description; ///< POPIS
    QString right;       ///< PRAVO
    QString action;      ///< VYKONEJ
    int sequence = 0;    ///< PORADI, or 0 when the stock check is not wanted
};

StateToWrite stateToWrite(const Record& state);

} // namespace tavelorn
