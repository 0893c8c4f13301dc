#pragma once

#include "core/context/unit.h"

#include <map>

namespace tavelorn {
namespace reposting {

/// A foreign amount and the home amount that is left of it, from which lines take their shares.
struct Remainder {
    Decimal foreign;
    Decimal home;

    /// What a line of this foreign amount gets: all that is left when it takes all, else its part rounded
    /// to hundredths. Nothing when nothing foreign is left to divide by.
    std::optional<Decimal> share(Decimal amount) const;
};

/// The side of a line that a split puts the rest on, and the currency whose exchange accounts it takes.
struct SplitSides {
    bool first;
    QString currency;
};

/// An open item or a document that needs a currency row the set lacks: it is left as it is from there on.
struct NoCurrencyRow {};

/// What the four passes share: the set's tables, the rewrite of a line and the log.
class Run {
public:
    Run(Database& firm, const QString& set);

    Database& firm() const { return firm_; }
    /// The set's tables, for the routines that take a unit.
    const Unit& books() const { return books_; }
    const QString& home() const { return home_; }

    /// The unit of the first four characters of a number; none when it or its module is missing.
    const std::optional<Unit>& unitOf(const DocumentNumber& number);
    std::optional<Record> header(const DocumentNumber& number);
    /// The live line of this IDENT.
    std::optional<Record> line(const QString& ident);
    /// The live line that a line names in ODKAZC.
    std::optional<Record> linked(const Record& line);
    /// The line names another in ODKAZC that is missing or cancelled.
    bool namesLost(const Record& line);
    /// The exchange-loss account of a currency for a debit, the gain account for a credit. Throws
    /// NoCurrencyRow when the currency has no row or no such account.
    QString exchangeAccount(const QString& currency, bool debit);
    bool hasCurrency(const QString& currency);

    /// Writes the fields given over the line as it is read again under its lock. Answers the line written.
    Record rewrite(const QString& ident, const Changes& changes);
    /// Cancels the line: its document and open item in lower case.
    void cancel(const QString& ident);
    /// Lets the line's exchange difference be worked out anew. Throws NoCurrencyRow when the open item's
    /// currency has no accounts for it, so that no payment line is cancelled for want of them.
    void exchangeDifference(const Record& line);
    /// The linked line takes what `target` has beyond `old` on the first side, or the rest on the other.
    /// Answers the line written.
    Record split(const Record& linkedLine, Decimal target, Decimal old, const SplitSides& sides);

    /// Appends an entry of values separated by blanks to the log.
    void log(const QStringList& values);
    /// The heading of a pass, with the data folder, the date and the time.
    void startPass(const QString& name);

private:
    Database& firm_;
    Unit books_;
    QString home_;
    QString logPath_;
    std::map<QString, std::optional<Unit>> units_;
};

/// CASTKA of a debit line, −CASTKA of a credit line; likewise for the other amounts.
Decimal signedAmount(const Record& line, Field<Decimal> amount);
/// The amount that a split gives the linked line.
Decimal splitAmount(Decimal target, Decimal old);
/// A number as the log writes it.
QString text(Decimal amount);
/// The account and the open item of a line as one key of 22 characters.
QString openItemKey(const Record& line);

/// The four passes, in the order in which the run takes them.
void checkInvoicePayments(Run& run);
void checkAdvanceUse(Run& run);
void checkForeignDocuments(Run& run);
void checkAccountingDocuments(Run& run);

} // namespace reposting
} // namespace tavelorn
