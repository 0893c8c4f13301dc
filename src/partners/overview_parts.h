#pragma once

#include "platform/forms/layout.h"
#include "platform/tables/cursor.h"
#include "platform/values/value.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavelorn {

// What the customer overview and the document overview do alike.

/// The public name of the one task editor that an overview opens.
inline constexpr auto overviewTaskEditor = "PzpracukolOBJ";

/// Opens the task editor with the arguments its callers by name give it.
void openTaskEditor(std::vector<Value> arguments);

/// Brings the task editor forward when it is open already, and says whether it was: an open editor may hold
/// another task, which the one chosen must not replace.
bool taskEditorBroughtForward();

/// Moves `table` to the row with the NRREC of the list's current row; false, the user told, when there is
/// none.
bool findListed(const std::optional<Cursor>& listed, Cursor& table);

/// Stamps the row's change time, as a date or as a date and time as its field is, and removes it.
void stampAndRemove(Cursor& row);

/// The row of the list's current row, stamped and removed once the user confirms; false when it is not.
bool removeListed(const std::optional<Cursor>& listed, Cursor& table);

/// What a page's buttons are called, by what they do. The windows that share a page each keep the names that
/// their own formulas and menu rows address the buttons by.
struct PageButtonNames {
    QString add = "pridat", edit = "upravit", cancel = "zrusit";
    /// Into the current classification node.
    QString classify = "zatridit";
    /// A recorded file in its program.
    QString show = "ukazat";
    /// A task marked done.
    QString resolve = "vyridit";
    QString print = "tisk";
    /// A new document of the page's module for the partner, and the listed document in its window.
    QString create = "novy", open = "doklad";
};

/// Where the partner's type stands on the business page.
enum class PartnerTypePlace { besideResponsible, besideField };

/// The page "Obchodní inf.": the partner row of the window (`partner`) read only, with the print beside its
/// last row; `printName` names that button.
Layout partnerBusinessPage(Record& partner, PartnerTypePlace type, std::function<void()> print,
                           const QString& printName = PageButtonNames{}.print);

/// What the buttons of the contacts page do.
struct ContactPageActions {
    std::function<void()> add, edit, cancel, print;
    QString printCaption = "\\<Tisk";
    /// Classifies the chosen contact; no button without it.
    std::function<void()> classify = {};
    PageButtonNames names = {};
};

/// The page "Kontakty": the list of the partner's contacts with its buttons.
Layout partnerContactsPage(Layout list, ContactPageActions actions);

/// Prints the name and the two addresses shown (OBPRTN50) from a sheet of their own, which lives as long as
/// the print; `shown` has the fields of a partner row.
void printAddressSheet(const Record& shown);

/// A new partner card of the unit that the user's setting JEDNAKT of OB names, or an open one brought
/// forward.
void openNewPartnerCard(const QString& caller);
/// A new partner card of that unit, or an open one brought forward: one new partner of a unit at a time.
void openNewPartnerCardOf(const QString& unit, const QString& caller);

/// Opens a recorded file (OBDOCS) in the program that the desktop gives its kind, or tells that it is not
/// there. The path reaches that program as it stands, never through a command line.
void showRecordedFile(const Record& file);

/// The partner's card, editable when the user may edit the partners of its unit and its edit mark is
/// obtained, else read only; an open card of that partner only comes forward. `partners` is the partner
/// table.
void openPartnerCard(const Cursor& partners, const Record& partner);

} // namespace tavelorn
