#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/document_number.h"
#include "wire/statements/plants.h"

#include <memory>

namespace tavelorn {

/// What is left of an order's issue, delivered in two steps of "Upravit": the first copies the issue with
/// what is left of it permitted and lets the user pick its batches in the serial window `polsc1`, the second
/// delivers them on the stored order held under its edit lock. The copies live only as long as the list
/// stands on the statement, so a delivery started on one row never goes on another.
class IssueDelivery {
public:
    /// The issue of the input of the list's row in the statement's order; nothing when the order or its issue
    /// is not there or all of it is delivered.
    static std::unique_ptr<IssueDelivery> start(const Plant& plant, const Record& row);

    /// Opens the serial window over the copies, modal, for the batches of what is left.
    void pickBatches();
    /// Whether the user picked some batch in it.
    bool picked() const;
    int statement() const { return statement_; }

    enum class Outcome {
        Delivered,
        Refused, ///< the order held by another user, changed since the batches were picked, or its save
                 ///< refused
        Gone,    ///< another user removed the order or its issue meanwhile
    };

    /// Delivers what is left of the issue from the picked batches, in place of those named for it before.
    /// Unless it is delivered the user is told, and nothing is written.
    Outcome deliver() const;

private:
    IssueDelivery(const Plant& plant, const DocumentNumber& order, const Record& item, int statement);

    Plant plant_;
    DocumentNumber order_;
    QString key_;
    Decimal delivered_; ///< of the issue when the batches were picked
    int statement_;
    Cursor items_, serials_;
};

} // namespace tavelorn
