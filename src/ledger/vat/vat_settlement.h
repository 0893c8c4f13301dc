#pragma once

#include "core/context/unit.h"

namespace tavelorn {

// The VAT settlement moves the balance of the unsettled lines on the VAT accounts of a period onto the
// account of the VAT return, through an accounting document of its own. For each group of lines (VAT
// account, side, VAT code) the document has a reversing line on the VAT account, which names the document
// as its open item as the settled lines do, and for each side and code a transfer line on the target
// account. Its lines have the cause "F".

/// The cause of every settlement line.
inline const QString dphpricina = QStringLiteral("F");
/// The partner code of a settlement's header and lines, which marks settlement documents.
inline const QString udprkod = QStringLiteral("HLDPH");
/// The description of a settlement's header.
inline const QString udpopis = QStringLiteral("Hlášení DPH");

/// The accounts of the accounting set whose lines carry VAT (`cislauctu`): EVID "PH" on an asset or
/// liability account, in account order.
QStringList vatAccounts(const Unit& books);

/// What a settlement is asked for.
struct VatSettlement {
    /// The unit of accounting documents that the settlement document is written in.
    Unit target;
    /// The account of the VAT return, which the balance is moved onto.
    QString account;
    /// The posting date of the settlement document and its lines.
    Date settledOn;
    /// The period, both days included.
    Date from, to;
    /// How many lines are settled in one transaction. A transaction costs far more than a line does, and
    /// holds the firm's write lock: 2,000 lines take some tens of milliseconds of it, which others hardly
    /// notice, while the cost of the transaction is shared by all of them.
    int linesAtOnce = 2000;
};

/// The header of a new settlement document, from the target unit's row (`plndoklad`). Its number is given
/// by the insert.
Record plndoklad(const VatSettlement& settlement);

/// Inserts the header, locked by this login, and answers its number.
DocumentNumber insertSettlementHeader(const VatSettlement& settlement);

/// Settles the period into the document (`hlasdph`). Lines are settled a chunk at a time, each chunk in a
/// transaction of its own, so that an interruption leaves the document holding exactly what its settled
/// lines carry, and a second run into it finishes the work. Answers how many
/// lines the period had to settle at the start, cancelled ones included; with none it shows SYSEST 9.
int hlasdph(const VatSettlement& settlement, const DocumentNumber& document);

/// What a settlement document holds: how many lines it has settled, and the balance of its lines on the
/// account of the return that its header names, debit less credit: below 0 the VAT to pay, above 0 the VAT
/// to claim.
struct SettledVat {
    int lines = 0;
    Decimal balance;
};
SettledVat settledBy(const Unit& target, const DocumentNumber& document);

/// Undoes the settlement of the document (`zrusdph`) onto the account that its header names: the settled
/// lines are open again, and the document's lines keep what the lines changed since did not take back.
/// Answers how many lines named it; with none it shows SYSEST 9.
int zrusdph(const Unit& target, const DocumentNumber& document);

} // namespace tavelorn
