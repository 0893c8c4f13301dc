#pragma once

#include "maintenance/closing/carried_lines.h"

#include <functional>

namespace tavelorn {

// The accounting carry-over: the balance-sheet accounts of one accounting unit of the closed year become the
// opening lines of the next firm's journal. Each account is carried by the routine that fits how it is kept;
// each routine finds the lines it wrote before and rewrites them, and cancels what lost its source, so that a
// run after corrections ends where one run on the corrected year would.

/// The rows of the closing checklist that are ticked ("ANO"), by their keys: "UC" + unit + account.
class Checklist {
public:
    explicit Checklist(QStringList tickedKeys);
    bool ticks(const QString& key) const { return keys_.contains(key); }
    bool ticksAnyOf(const QString& prefix) const;

private:
    QStringList keys_;
};

class Registry;
/// `PRENESUC(uzali, inucjedn, inuzucet)` for the closing window.
void registerLedgerCarryOver(Registry& names);

/// Carries the ticked balance-sheet accounts of the accounting unit into the next firm, and balances every
/// carried document on the closing account.
void PRENESUC(const CarryOver& frame, const Checklist& checklist, const QString& accountingUnit,
              const QString& closingAccount);

/// What the routines of one account share: both journals of the accounting unit, the closing document and
/// the account being carried (its row of the closed year's chart).
class LedgerAccount {
public:
    LedgerAccount(const CarryOver& frame, Unit openAccounting, Unit nextAccounting,
                  const QString& closingAccount, DocumentNumber closingDocument);

    const CarryOver& frame() const { return *frame_; }
    const Unit& openAccounting() const { return open_; }
    const Unit& nextAccounting() const { return next_; }
    CarriedLines& lines() { return lines_; }
    const CarriedLines& lines() const { return lines_; }
    const DocumentNumber& closingDocument() const { return closingDocument_; }
    const QString& closingAccount() const { return closingAccount_; }

    const Record& account() const { return account_; }
    QString number() const;
    void setAccount(const Record& account) { account_ = account; }

    /// The closed year's lines of the account, in the order of the tag.
    std::vector<Record> oldLines(const QString& tag = "ucetno") const;
    /// The same lines one at a time, for a routine that sums them: an account of a large year holds more
    /// lines than should be held at once.
    void forEachOldLine(const std::function<void(const Record&)>& visit, const QString& tag = "ucetno") const;
    /// The closing date of the next firm's accounting unit, on which the carried balances stand.
    Date carriedOn() const;
    /// A carried line of the closing document on the account, in the accounting unit's currency.
    Record balanceLine() const;

    /// A carried line in the next firm's journal, where it stands.
    struct Carried {
        Record line;
        RecordNumber at;
    };
    /// The live carried lines (not closing lines) of a document, or of every document when empty, that pass.
    std::vector<Carried> carried(const DocumentNumber& document, const std::function<bool(const Record&)>& of,
                                 bool onThisAccount = true) const;

    using Key = std::function<QString(const Record&)>;
    /// Writes the wanted lines over the carried ones of the same key and cancels every carried line that no
    /// wanted line takes, each with its document's closing line.
    void reconcile(const std::vector<Carried>& carried, const std::vector<Record>& wanted, const Key& key);

private:
    const CarryOver* frame_;
    Unit open_;
    Unit next_;
    CarriedLines lines_;
    QString closingAccount_;
    DocumentNumber closingDocument_;
    Record account_;
};

/// Copies the header of a closed year's document into the next firm when both the header and the unit are
/// there; false otherwise.
bool copyHeaderWhenThere(const CarryOver& frame, const DocumentNumber& document);

// The routines of one account, by the kind of account.
void PRENESUCZUST(LedgerAccount& account);
void PRENESUCDPH(LedgerAccount& account);
void PRENESUCSALDOZUST(LedgerAccount& account);
void PRENESUCJEDNSALDOZUST(LedgerAccount& account, const Unit& bound);
void PRENESUCJEDNZUST(LedgerAccount& account, const Unit& bound);
void PRENESUCJEDNSKSALDOZUST(LedgerAccount& account, const Unit& bound);
void PRENESUCJEDNSKZUST(LedgerAccount& account, const Unit& bound);

} // namespace tavelorn
