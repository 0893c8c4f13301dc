#pragma once

#include "core/context/unit.h"
#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

#include <optional>
#include <vector>

namespace tavelorn {

class maingrid;

/// What the customer overview and the document overview are alike: below what the user searched for, pages
/// of the chosen partner's business data, contacts and tasks, whose lists the window restricts to what is
/// chosen; a contact is cancelled and printed, and a task edited and marked done, the same way in both.
class PartnerOverview : public mainform {
protected:
    /// `taskOrder` is the tag that the tasks are read by.
    PartnerOverview(const QString& caption, const QString& name, const QString& taskOrder);

    /// Restricts the lists of the pages to what is chosen, and shows them anew.
    virtual void restrictLists() = 0;

    void cancelContact();
    /// Exactly the chosen contact, with its partner (OBKONT50).
    void printContact();
    void editTask();
    void resolveTask();

    Unit stock_;
    Cursor prtn_;
    Cursor kont_;
    Cursor ukol_;
    std::optional<Cursor> partnerContacts_;
    std::optional<Cursor> tasks_;
    std::vector<maingrid*> lowerGrids_;
};

} // namespace tavelorn
