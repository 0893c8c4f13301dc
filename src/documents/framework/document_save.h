#pragma once

#include "core/writes/guarded_transaction.h"
#include "documents/framework/edited_document.h"

#include <functional>

namespace tavelorn {

/// What a check before a save answers: 0 accepts, a positive number is refused and shown as ULOZENI + number,
/// a negative one has refused and told the user already.
using CheckResult = int;

/// One check of a document before it is saved.
struct DocumentCheck {
    QString name;
    std::function<CheckResult(EditedDocument&)> run;
};

struct SaveOutcome;

/// One step of a save. One after the header that throws is told and logged, and the others still run.
struct SaveStep {
    QString name;
    std::function<void(EditedDocument&, SaveOutcome&)> run;
};

/// How a save of a document ended.
struct SaveOutcome {
    enum State {
        Refused,      ///< a check refused it, the goods of an item that was to move at once are short
                      ///< (SaveOptions::deliversWhole), or an item of a save that keeps its items whole
                      ///< failed (DocumentSaving::itemsWhole); nothing was written
        HeaderFailed, ///< the store failed the header or what is written with it, and so nothing was written
        Saved,        ///< the header and all the steps after it were written
    };
    State state = Refused;
    /// The check that refused, or the step that failed.
    QString step;
    /// It was written as a new document.
    bool isNew = false;
    /// What SaveDoc() did with the items; its failures have been told to the user.
    SaveResult items;
    /// The steps after the header that failed, which the user has been told of.
    QStringList failedSteps;
    /// What a step in the header's transaction changed of the document beside the store, given back, the
    /// last first, when the transaction is not committed: the document then holds what it held before the
    /// save, and a save again writes all of it. A step adds its own as soon as it has changed the copies.
    std::vector<std::function<void()>> undos;

    bool saved() const { return state == Saved; }
    /// Saved, with every item and step.
    bool complete() const { return saved() && items.ok() && failedSteps.isEmpty(); }
};

/// The ordered checks and steps with which a kind of document is saved. A document class takes the base
/// lists and puts its own in among them by name:
///
///     DocumentSaving saving = DocumentSaving::standard();
///     saving.addCheckAfter("kontrdoklad", {"datumpln", [](EditedDocument& doc) { return ...; }});
///     saving.addStepAfter("polozky", {"objednavky", [](EditedDocument& doc) { ... }});
///
/// Checks run in order until one refuses. The header is written in one guarded transaction together with
/// the `inTransaction` steps and the `afterHeader` steps up to the items through SaveDoc() ("polozky"): long
/// texts, then the items. None of them may ask the user anything. When the store fails any of their writes,
/// nothing of the document is written; a row that the rules refuse is that row's failure alone, unless the
/// saving keeps its items whole (`itemsWhole`). The `afterHeader` steps after the items follow, each on its
/// own: whatever the class adds.
class DocumentSaving {
public:
    /// kontrdata of any document: the account, kontrdoklad, and the checks of the document logic that this
    /// version has (KONTRDPH, KontrPres, KontrMont, KONTRSC); the header's ledger lines in the transaction;
    /// the long texts and the items after it.
    static DocumentSaving standard();

    std::vector<DocumentCheck> checks;
    std::vector<SaveStep> inTransaction;
    std::vector<SaveStep> afterHeader;
    /// Whether this write of the document posts nothing as it goes (`g_uconline` off for the write, and
    /// as it was again afterwards), so that it is posted later; unset, the firm's switch holds.
    std::function<bool(const EditedDocument&)> postsLater;
    /// When the header's transaction must have reached the disk. A caller that writes many documents in turn
    /// may take Later and wait for the disk once, at its end.
    OnDisk onDisk = OnDisk::AtCommit;
    /// A new document is stored under the number that its header brings, as one made elsewhere; without one
    /// it is numbered as any other.
    bool keepsNumber = false;
    /// Nobody is left to mend what the save leaves undone, as after a save without a window: an item that
    /// does not reach its table, whether the store or the rules fail it, takes the whole document back.
    bool itemsWhole = false;

    /// Throws Error when there is no step of that name.
    void addCheckAfter(const QString& name, DocumentCheck check);
    void addStepAfter(const QString& name, SaveStep step);
    void addInTransactionAfter(const QString& name, SaveStep step);
    void removeCheck(const QString& name);

    /// Fills an empty tax date as a save does before its checks.
    static void fillTaxDate(EditedDocument& document);
    /// The first refusal of the checks, shown to the user; 0 when they all accept.
    CheckResult check(EditedDocument& document) const;
    /// Checks and writes the document. The document keeps what the user typed in any case; once the header
    /// is stored it has its number and visible number.
    SaveOutcome save(EditedDocument& document) const;
    /// Writes it unchecked, as a save does after its checks.
    SaveOutcome write(EditedDocument& document) const;

private:
    /// Whether what the items' write left undone takes back the whole document.
    bool refusesWhole(const SaveResult& items) const;
};

/// Logs why a save that the store failed was taken back whole, in the firm's SYCHYB.TXT under `action`, and
/// tells the user, as soon as no transaction is open, that nothing of the document was written and that what
/// was entered stays in the window, with the reason. A save that writes a document outside DocumentSaving
/// reports its failure so too.
void reportUnwritten(const Error& failure, const QString& action, const Unit& unit);

/// The header checks that every document has (`kontrdoklad`): visible numbers, counters, the order of the
/// issue dates, required cost centre, project and partner, the tax date and the unit's own KONTROLAD.
/// Without `projectRequired` a missing project passes, for a document whose save makes one.
CheckResult kontrdoklad(EditedDocument& document, bool projectRequired = true);

/// The numbers of the unit that a saved header must not clash with: its visible number taken by another
/// document of the unit (7), the unit's next visible number (8) or next serial (9) already used.
CheckResult checkCounters(EditedDocument& document, const Record& unitRow);

/// The header's account: the unit's, unless the user may keep another (JINYUCET).
void takeUnitAccount(EditedDocument& document);

/// The unit's row as it is now in the table, whose counters other users move on.
Record currentUnitRow(const Unit& unit);

} // namespace tavelorn
