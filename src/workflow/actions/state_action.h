#pragma once

#include "platform/values/decimal.h"
#include "platform/values/document_number.h"
#include "platform/values/record.h"
#include "platform/values/value.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace tavelorn {

class Unit;

/// The values of the running state change that its actions may read; the change owns them. An action may
/// replace the DOKLAD of `pohbdata` and answer `heldDocumentResult` to have the row written for that number.
struct RunningChange {
    int krokstavu = 0; ///< _krokstavu: 1 forward, -1 backward, 0 when both PORADI are equal
    Record pstav;      ///< _pstav: the state row being left (all fields of the state table)
    Record nstav;      ///< _nstav: the target state row
    int plporadi = 0;  ///< the highest PORADI of the state table
    Record pohbdata;   ///< _pohbdata: the document header as the change holds it
    /// _StMnoz: KSSEST summed over the selected documents of a bulk change; none outside one.
    std::optional<Decimal> stMnoz;
};

/// What one call of a state action receives.
struct StateActionCall {
    DocumentNumber document; ///< the document whose history row is being written
    bool finished = false;   ///< the row is written as finished
    QString instav;          ///< code of the state being written
    /// Null when a new document's initial state is written, outside any state change: then _krokstavu,
    /// _pstav and _nstav do not exist.
    RunningChange* change = nullptr;
    /// _datumstavu: the date of the row being written, empty for the working date; the action may set it.
    Date datumstavu;
};

/// The values that a group action hands to the actions of the documents of a bulk change. They live from one
/// group window's save to the next, so a bulk change consumes them document by document; what its documents
/// leave over (one refused before its share) goes to the next document that reaches such an action.
struct SpreadValues {
    QString vykon;                   ///< _VYStVykon: the work item to record on every document
    Decimal mnoz;                    ///< _VYStMnoz: quantity still to be spread
    Decimal cena;                    ///< _VYStCena: price still to be spread
    std::optional<Decimal> celkMnoz; ///< _VYStCelkMnoz: KSSEST of the documents still to get a share
};

/// The spread values of this process.
SpreadValues& spreadValues();

/// When an action does its work; a closed gate answers true at once and touches nothing.
enum class Gate {
    None,            ///< always
    Finished,        ///< only when the row is written finished
    FinishedForward, ///< finished, inside a state change, and moving forward (_krokstavu > 0)
};

bool gateOpen(Gate gate, const StateActionCall& call);

/// Answers with these numbers have a meaning of their own; see outcomeOf().
inline constexpr int serviceStateResult = 9999; ///< write the row as a service state (servisni_stav = 0)
inline constexpr int heldDocumentResult = 9998; ///< write the row for the DOKLAD of _pohbdata

/// What the state change does with the state being written, read from an action's answer.
enum class ActionOutcome {
    Write,             ///< true, non-empty text, or a positive number other than 9998 and 9999
    WriteServiceState, ///< 9999: the row is written while the flag servisni_stav is 0 for the rules
    WriteHeldDocument, ///< 9998: the row is written for the document that _pohbdata holds now
    Skip,              ///< a negative number: the step counts as done, but no row is written
    Refuse,            ///< false, 0 or empty text: no row; message STAVY 11 and the step fails with -11
};

ActionOutcome outcomeOf(const Value& result);

/// A state action: a plain routine, found by the name in VYKONEJ of a state row. It may show modal windows
/// and write rows of its own, so the state change calls it outside any transaction, holding the document's
/// edit lock.
using StateActionRoutine = std::function<Value(StateActionCall& call)>;
/// A group action, named with an empty argument list in SKUPAKCE; it runs once before a bulk change writes
/// the states of its documents. It gets the bulk quantity _StMnoz; its value is ignored.
using GroupActionRoutine = std::function<void(const Decimal& stMnoz)>;

/// The state actions by name. Names ignore case.
class StateActions {
public:
    void add(const QString& name, Gate gate, StateActionRoutine routine);
    void addGroup(const QString& name, GroupActionRoutine routine);
    /// An action that a state row may name but this version lacks: behind its closed gate it answers true
    /// like any other, through an open one it throws NotAvailable.
    void addNotBuilt(const QString& name, Gate gate);

    bool has(const QString& name) const;
    bool hasGroup(const QString& name) const;
    /// In upper case and in order; the group actions too.
    QStringList names() const;

    /// Runs the action that VYKONEJ names, after its gate. An empty name answers true. A name that nothing is
    /// registered under throws NotAvailable, since a misconfigured state must not pass silently.
    Value run(const QString& name, StateActionCall& call) const;
    /// Runs the group action that SKUPAKCE calls ("STNAPLNSKUPVYKON()"). An empty call does nothing. Throws
    /// NotAvailable.
    void runGroup(const QString& call, const Decimal& stMnoz) const;

    void clear();

private:
    struct Entry {
        Gate gate;
        StateActionRoutine routine;
    };
    std::map<QString, Entry> actions_;
    std::map<QString, GroupActionRoutine> groups_;
};

/// The state actions of this process.
StateActions& stateActions();

/// The document's unit and header as an action's work finds them.
struct ActionDocument {
    const Unit& unit;
    const Record& header; ///< its row of SYPOHB, as it stood when the frame found it
};

/// The frame that actions do their work in: the document's module and unit are current while `work` runs
/// (for windows, rights and formulas), and afterwards the caller's module, units and the rows of symods and
/// syjedn are what they were, whatever windows the work opened. When the module, the unit or the document is
/// missing, `work` does not run and the answer is `whenMissing`.
Value inDocumentFrame(const DocumentNumber& document, const Value& whenMissing,
                      const std::function<Value(const ActionDocument& document)>& work);

} // namespace tavelorn
