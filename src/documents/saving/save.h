#pragma once

#include "documents/saving/save_document.h"
#include "rules/fifo/movements.h"

#include <map>
#include <set>

namespace tavelorn {

/// What a save of lines tells the user when their document is not stored (another user deleted it meanwhile).
QString missingDocumentMessage(const DocumentNumber& doklad);

/// One run of SaveDoc: what its steps share, and the one way in which they write a row.
class Save {
public:
    Save(const Unit& unit, const DocumentNumber& doklad, const SaveOptions& options);

    const Unit& unit;
    const Record& module;
    const DocumentNumber doklad;
    const SaveOptions& options;
    const ItemKind kind;
    /// As it was when the save began.
    const Record header;

    /// The locations whose goods move at once, each with the stock side of its note.
    std::map<QString, bool> dueNotes;
    /// The delivery notes that the items go into; one that could not be made has no number.
    std::vector<DirectNote> primedodaky;
    /// The key, in the working copy, of the row that is being worked on; failures are filed under it.
    QString docklic;
    SaveResult result;
    /// The document's serial numbers as the save writes them, for the production items whose waiting goods
    /// are delivered again (SaveOptions::deliverWaiting); none without a copy.
    std::optional<Cursor> serialCopy;
    /// The stored keys of the items that the save delivers at once.
    std::set<QString> deliveredAtOnce;
    /// The production orders whose material the save's writes drew again, which it costs anew at its end.
    std::shared_ptr<std::set<DocumentNumber>> redrawnProductions =
        std::make_shared<std::set<DocumentNumber>>();

    /// Whether an item that it cannot deliver at once refuses the whole save (SaveOptions::deliversWhole).
    bool deliversWhole() const {
        return (kind == ItemKind::Request || kind == ItemKind::Invoice) &&
               (options.deliversWhole || options.neptej_se_a_dodej);
    }
    /// Notes that the save is to deliver the goods of a stored item now.
    void deliversAtOnce(const QString& key) {
        if (deliversWhole())
            deliveredAtOnce.insert(key);
    }

    /// For a row that the save makes itself, which the caller's flags do not concern.
    WriteContext contextFor(const DocumentNumber& document, const StockAccounts& accounts = {}) const;

    /// What `derive` answers. When it refuses, the row is skipped and the reason logged under the document.
    std::optional<StockAccounts> accounts(const QString& verb, const Record& row,
                                          const std::function<StockAccounts()>& derive);
    /// Runs `work` in a transaction of its own. A failure reads "Nepodařilo se <verb>" and names the row.
    bool write(const Cursor& table, const QString& verb, const Record& row,
               const std::function<void()>& work);
    /// Runs a step of the save. What goes wrong in it outside its writes does not end the save either.
    void step(const QString& failureLine, const std::function<void()>& work);
};

} // namespace tavelorn
