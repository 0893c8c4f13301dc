#pragma once

#include "core/context/unit.h"
#include "partners/overview_parts.h"
#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavelorn {

class maingrid;

/// What the customer overview and the document overview are alike: below what the user searched for, pages
/// of the chosen partner's business data, contacts and tasks, whose lists the window restricts to what is
/// chosen; a contact is cancelled and printed, and a task edited and marked done, the same way in both. The
/// overviews that show recorded files list them on one page, whose files are edited, cancelled and shown
/// the same way in each.
class PartnerOverview : public mainform {
protected:
    /// `taskOrder` and `fileOrder` are the tags that the tasks and the recorded files are read by.
    PartnerOverview(const QString& caption, const QString& name, const QString& taskOrder,
                    const QString& fileOrder = "partner");

    /// Restricts the lists of the pages to what is chosen, and shows them anew.
    virtual void restrictLists() = 0;

    /// Cancels the row of `table` that its page's list stands on, when it is one of `listed`, and shows the
    /// lists anew; false when there was none to cancel.
    bool cancelListed(const Cursor& table, const std::optional<Cursor>& listed);
    void cancelContact();
    /// Exactly the chosen contact, with its partner (OBKONT50).
    void printContact();
    void editTask();
    void resolveTask();

    /// The page "Dokumenty" over `files_`; `keyColumn` is the column that its list leaves out, `add` records
    /// a new file.
    Layout filesPage(const QString& keyColumn, std::function<void()> add, const PageButtonNames& names = {});
    /// Closes the contact or file dialog that is open, unsaved.
    void closeEditor();
    /// A new file of the window's partner in its dialog, for the contact person and the document given,
    /// either of which may be empty.
    void openNewFile(const QString& contact, const QString& document);
    /// The chosen file in its dialog, its change time stamped.
    void editFile();
    void cancelFile();
    /// Opens the chosen file in the program that the desktop gives its kind.
    void showFile();

    Unit stock_;
    Cursor prtn_;
    Cursor kont_;
    Cursor ukol_;
    Cursor docs_;
    std::optional<Cursor> partnerContacts_;
    std::optional<Cursor> tasks_;
    std::optional<Cursor> files_;
    std::vector<maingrid*> lowerGrids_;
};

} // namespace tavelorn
