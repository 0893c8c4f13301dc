#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The route of mandatory states of one document (`striprset`, "Nastavení povinných stavů"): the states that
/// the unit's definitions offer for routes, each with the follow-up states that it brings along, of which the
/// user ticks those that the document must pass and adjusts their planned dates. The first and the last are
/// always passed. It edits `xxripr`, a working copy of the document's rows of the route table.
class striprset : public mainform {
public:
    striprset(const Unit& unit, const DocumentNumber& document, Cursor& xxripr);

    /// "Nastavit": the list into the working copy, and the window closes with true.
    void nastavit();
    /// After a tick changed: the follow-ups of the row take it too, and the passed rows' dates are spread
    /// evenly between the first date and the last.
    void ticked(bool passed);

    Cursor& list() { return list_; }

private:
    Layout layout() override;
    bool init() override;

    void addState(const Record& state, Cursor& states);
    void spreadDates();

    Unit unit_;
    DocumentNumber document_;
    Cursor* xxripr_;
    Cursor list_;
};

/// STRIPR's work: lets the user set the document's route and stores it in the unit's route table, which is
/// made when missing. True when the route was confirmed.
bool setRoute(const Unit& unit, const DocumentNumber& document);

} // namespace tavelorn
