#pragma once

#include <QString>

#include <optional>

namespace tavelorn {

// A partner entered on a header under TESTIREJ is looked up by its company id in the public insolvency
// register; a debtor found is told, never refused.

/// `CISTIHTML`: a piece of a page without its markup and its control characters, trimmed. A "<" that is
/// never closed hides all that follows it.
QString CISTIHTML(const QString& text);

/// The request for the register's search page of a company id, without a proxy's login line.
QString insolvencyRequest(const QString& ico);

/// What the register's answer tells: how many debtors it found and the state of the first proceeding.
struct InsolvencyFinding {
    QString count;
    QString state;
};
/// None when the answer has nothing to warn of: no count, a count of 0, or no state.
std::optional<InsolvencyFinding> readInsolvencyAnswer(const QString& answer);

/// Tells the user of a debtor found, without refusing anything.
void warnOfInsolvency(const InsolvencyFinding& found);

/// `VALIREJSTR`: asks the register through the program's web client (XMLCLNT), directly or through the
/// proxy of the settings, and warns of a debtor found.
void VALIREJSTR(const QString& ico);

} // namespace tavelorn
