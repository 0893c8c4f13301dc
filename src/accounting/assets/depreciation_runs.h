#pragma once

#include "core/context/unit.h"
#include "platform/values/date.h"
#include "platform/values/document_number.h"
#include "platform/values/record.h"

namespace tavelorn {

/// Which cards a depreciation run takes: a range of card numbers, and a group by the start of its code.
struct AssetSelection {
    std::optional<std::pair<DocumentNumber, DocumentNumber>> range;
    /// Only cards whose group code begins with it; empty takes every card.
    QString group;
    /// Cards whose group code begins with `group` are left out instead.
    bool excludeGroup = false;

    bool takes(const Record& card) const;
};

/// The tax depreciation run (`odpisydanove`): each selected card without a history row for the year of
/// `date` gets its year's amount and a history row. The number of cards written.
int runTaxDepreciation(const Unit& books, Date date, const AssetSelection& selection);

/// What an accounting depreciation run (`odpisymajetku`) posts into.
struct AccountingDepreciationRun {
    /// The unit of the target documents, of module UD.
    Unit target;
    Date date;
    /// "C" finished periods, "Z" started ones.
    QString mode = "C";
    /// Empty: a new document is made.
    DocumentNumber document;
    QString centre;
    QString project;
};

/// Posts the accounting depreciation of each selected card up to the run's date into one document of the
/// target unit, a pair of lines per card, and moves the card's last depreciation. The document posted into.
DocumentNumber runAccountingDepreciation(const Unit& books, const AccountingDepreciationRun& run,
                                         const AssetSelection& selection);

/// A new document of a run in the target unit, dated `date`, locked for this session until the run ends.
DocumentNumber newRunDocument(const Unit& target, Date date, const QString& centre, const QString& partner,
                              const QString& description);

/// What a change of asset accounting (`zmenamajetku`) posts into, and to which group.
struct RepostingRun {
    Unit target;
    Date date;
    /// Empty: a new document is made.
    DocumentNumber document;
    /// Empty: each card to its own group, whose accounts may have changed.
    QString group;
};

/// Re-posts each selected card of a group of kind 1 or 2 that has both depreciation accounts to the run's
/// group into one document. The document written into.
DocumentNumber runReposting(const Unit& books, const RepostingRun& run, const AssetSelection& selection);

/// Moves a card's acquisition value and accumulated depreciation from its accounts to those of `group` with
/// four lines in `document`, and gives the card the group's accounts (`PREUCTUJ_MAJETEK`). Nothing is written
/// when the document, card or group is missing or when the card is on the group already.
bool PREUCTUJ_MAJETEK(const Unit& books, const DocumentNumber& document, const DocumentNumber& card,
                      const QString& group);

} // namespace tavelorn
