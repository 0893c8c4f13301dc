#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Where the payment of a bank statement line goes: an account, and the document that it pays, if any.
struct CounterPosting {
    QString prkod, prno, ucetno, stredisko, projekt, mena;
    DocumentNumber doklad;
};

/// Finds what a saved statement line pays (`hledejdoklad`): an account named by the counter-party's name
/// (NAZUCET) or by the purpose (UCELUCET), else the open document that the unit's matching rules find by
/// the variable symbol.
std::optional<CounterPosting> hledejdoklad(const Unit& unit, const Record& line);

/// Writes or refreshes the payment line of a saved statement line beside its header line, and the paid
/// document's internal line. False when nothing was found to pay.
bool postStatementPayment(const Unit& unit, const DocumentNumber& doklad);

/// The saved lines of the unit whose number begins with `prefix` and that are still unsettled, gathered
/// before any of them is paired, since pairing changes what a walk of them would see.
std::vector<DocumentNumber> unsettledLines(const Unit& unit, const QString& prefix);
/// Pairs again every saved line of the unit whose number begins with `prefix` and that is still unsettled.
bool kontroluj_uhrady(const Unit& unit, const QString& prefix);

} // namespace tavelorn
