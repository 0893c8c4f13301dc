#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Where the payment of a bank statement line goes: an account, and the document that it pays, if any.
struct CounterPosting {
    QString prkod, prno, ucetno, stredisko, projekt, mena;
    DocumentNumber doklad;
};

/// How the open document that a line pays is found by its variable symbol, under each matching rule of the
/// line's side in turn.
enum class SymbolRules {
    /// A bank statement's line: an account that the line names comes first; a symbol that two documents of
    /// a rule carry ends the search unless the counter-account tells them apart; zeros are put before the
    /// symbol one at a time; an issued invoice is also found by its number, a payment order by its
    /// description; a payment above the document's amount needs the bank's PREPLACEJ and no NEPREPLAT.
    Statement,
    /// A payment order: the symbol as it stands, else padded with zeros to the field's width; a rule under
    /// which two documents carry it gives way to the next; the one found is taken only in the order's
    /// currency and on its side, and below the order's amount only with the bank's right PREPLACEJ.
    PaymentOrder,
};

/// Finds what a saved line pays (`hledejdoklad`) under those rules.
std::optional<CounterPosting> hledejdoklad(const Unit& unit, const Record& line,
                                           SymbolRules rules = SymbolRules::Statement);

/// Writes or refreshes the payment line of a saved statement line beside its header line, and the paid
/// document's internal line. False when nothing was found to pay.
bool postStatementPayment(const Unit& unit, const DocumentNumber& doklad);
/// The same for a line whose counterpart is known: the line copies its header line to the other side, on
/// the account and open item found. False when the line has no header line.
bool postPayment(const Unit& unit, const DocumentNumber& doklad, const CounterPosting& counter);

/// The saved lines of the unit whose number begins with `prefix` and that are still unsettled, gathered
/// before any of them is paired, since pairing changes what a walk of them would see.
std::vector<DocumentNumber> unsettledLines(const Unit& unit, const QString& prefix);
/// Pairs again every saved line of the unit whose number begins with `prefix` and that is still unsettled.
bool kontroluj_uhrady(const Unit& unit, const QString& prefix);

} // namespace tavelorn
