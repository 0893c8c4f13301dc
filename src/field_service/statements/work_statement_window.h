#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// A technician's work statement "Pracovní výkaz" (`prvykaz`): the days that the cost centre has not stated
/// up to the limit day, Sundays in red, each to be given its kind, times, service duty and comment. "Uložit"
/// stores them all in SYVYKA once every row passes; the user can neither add nor remove rows.
class prvykaz : public mainform {
public:
    /// The window, or null when the cost centre is not the user's (it does not begin with the setting
    /// STREDISKO of UC) or when the statement already reaches its limit day. An empty cost centre is that of
    /// the current unit.
    static std::shared_ptr<prvykaz> prepare(const QString& name, Date statementDate, const QString& costCentre);

    prvykaz(const QString& name, Date statementDate, QString costCentre);

    /// Shows it and waits: whether the days were saved (`vratzmenu`).
    bool vratzmenu();
    /// The days saved, by "Uložit" (`zmena`).
    bool zmena() const { return zmena_; }
    /// The days offered, as the grid shows them.
    Cursor& days() { return days_; }
    /// "Uložit": the days stored once every row passes, and the window closed.
    void uloz();

private:
    Layout layout() override;
    bool init() override;

    /// The first row that may not be stored, with its message; none when all pass.
    bool refuseRow();

    Date statementDate_;
    QString costCentre_;
    Cursor statements_;
    Cursor days_;
    bool zmena_ = false;
};

} // namespace tavelorn
