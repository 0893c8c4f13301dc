#pragma once

#include "core/context/unit.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavelorn {

// The planned route of a production order through the states of VY: the states in the order of their
// positions (0 to 999, compared as right-aligned text in the route table), each with a planned date and a
// comment. A row that is removed only becomes cancelled, so that the save knows to delete what was stored.

/// A state that the route may take: one of the unit's states offered for routes.
struct OfferedState {
    QString stav;      ///< the code as stored
    QString popis;     ///< trimmed
    QString followUps; ///< RIPRSTAVY trimmed: states taken in with this one, a comma list marked by < and >
    QString term;      ///< what follows ":K:" in PTEXT: the formula of the row's comment; empty for none
    QString right;     ///< PRAVO, by which the states are offered
};

/// Any state of the unit, which a follow-up may name.
struct KnownState {
    QString stav;
    QString popis;
    QString term; ///< as of an offered state: a follow-up's comment is evaluated again from it
};

struct RouteRow {
    QString stav;
    QString popis;
    int poradi = 0;
    Date datum;
    QString koment;
    bool zmena = false; ///< bound: a follow-up taken in with another state
    bool zruseno = false;
    /// The row of the route table it was read from; none for a row added since.
    std::optional<RecordNumber> stored;
};

/// What the proposal and the check read of the order.
struct OrderFacts {
    QString product;          ///< KODSEST
    int front = 0, back = 0;  ///< PORIDENT and LIDENT, whose hundreds digit is the store of each side's plastic
    QStringList components;   ///< TYP + KOD (padded) of the order's components that are not cancelled
    QStringList checkedCodes; ///< KOD (padded) of the order's own components, cancelled ones too
    bool firstStorePlastic = false; ///< a live material plan row of a plastic planned to store 1
    bool packingNote = false;       ///< the packing note of the product specification ("V@")
};

/// Reads the facts from the order's header, components, material plan and texts.
OrderFacts orderFacts(const Unit& unit, const DocumentNumber& order);

class RoutePlan {
public:
    /// `comment` evaluates a state's term for the variant (1 to 3; 0 when the user adds the state).
    RoutePlan(DocumentNumber order, std::vector<OfferedState> offered, std::vector<KnownState> known,
              std::function<QString(const QString& term, int variant)> comment);

    const std::vector<RouteRow>& rows() const { return rows_; }
    std::vector<RouteRow>& rows() { return rows_; }
    const std::vector<OfferedState>& offered() const { return offered_; }
    const DocumentNumber& order() const { return order_; }
    /// The live rows' indexes, in position order.
    std::vector<int> live() const;

    /// The index of the current row; -1 for none.
    int current = -1;

    /// Takes a stored row; rows come in position order.
    void load(RouteRow row);
    /// `vratporadi`: the position of a row added after the current one.
    int positionAfterCurrent() const;
    /// The position of a row inserted before the current one.
    int positionBeforeCurrent() const;
    /// "Přidat" and "Vložit" of an offered state, with its follow-ups; the dates are spread from `from` to `to`.
    void addAfter(const OfferedState& state, Date from, Date to);
    void insertBefore(const OfferedState& state, Date from, Date to);
    /// `pridejstav`: the first offered state whose code begins with `code`, after the current row, with its
    /// follow-ups; with `toEnd` the last row is current afterwards. False when no state is offered so.
    bool add(const QString& code, int variant, bool toEnd);
    /// `analyza`: the route that the order's product and specification ask for, dated from `from` to `to`.
    void propose(const OrderFacts& facts, Date from, Date to);

    /// Whether "Odebrat" on the current row asks first, for it is bound to another state.
    bool removalAsks() const;
    /// "Odebrat": cancels the current row and, unless it is bound, the bound rows that follow it.
    void remove(Date from, Date to);
    /// "Odebrat vše": cancels every live row and marks it bound; the dates stay.
    void removeAll();

    /// `zmenadata`: spreads the planned dates evenly over the live rows, the first on `from`, the last on `to`.
    void spreadDates(Date from, Date to);
    /// The opening of a stored route: the last row planned on `due`, the first on the earlier of it and
    /// `today`.
    void fitStoredDates(Date today, Date due);
    /// "Zkontrolovat stavy": the comments of the states with a term evaluated again, the follow-ups' that no
    /// route offers included.
    void refreshComments();

    /// `kontrolaspec`: the operations that the order's components ask for and the route lacks, in order.
    QStringList missingOperations(const OrderFacts& facts) const;

private:
    const OfferedState* offeredStartingWith(const QString& code) const;
    const KnownState* knownStartingWith(const QString& code) const;
    /// Adds the state at the position with its comment and follow-ups, and makes it current.
    void addState(const OfferedState& state, int position, int variant);
    int insertRow(RouteRow row);
    /// Keeps the live rows apart: each one above the one before it, and all within 0 to 999.
    void separatePositions();
    void moveToLast();

    DocumentNumber order_;
    std::vector<OfferedState> offered_;
    std::vector<KnownState> known_;
    std::function<QString(const QString&, int)> comment_;
    std::vector<RouteRow> rows_;
};

/// Writes the plan into the unit's route table in one transaction: a cancelled stored row is deleted, a
/// stored row takes the plan's state, position, date, comment and marks and keeps whether it must be passed,
/// a new live row is appended.
void storeRoute(const Unit& unit, const RoutePlan& plan);

} // namespace tavelorn
