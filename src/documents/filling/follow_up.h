#pragma once

#include "platform/values/document_number.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavelorn {

class Database;
class Window;

// Which document follows from an existing one, in which series and window class, and what it is handed.

/// What GENDOKLAD is asked for.
struct FollowUpRequest {
    DocumentNumber source;  ///< `indoklad`
    QString kind;           ///< `intyp`: "UC" an invoice, "DL" or "ZB" a delivery note, "DO" a credit note...
    bool receipt = false;   ///< `inskstr`: the side of a delivery
    QString location;       ///< `inlokace`: of a delivery, or empty
    QString series;         ///< `innovydoklad`: the target series (module and unit), or empty
    bool underName = false; ///< `inobjname` given: the window is made for the caller, not shown
    /// Offers the units of the invoicing series (FAKTJINE) and answers the chosen module and unit, or empty.
    std::function<QString(const QStringList& series)> chooseSeries;
    /// An invoice of a series that is being written already is refused with SYSTEM 1 instead of being brought
    /// forward, since it is a new invoice of another order that was asked for.
    bool refusesOpenSeries = false;
};

/// The window that follows, as the document window is to be created.
struct FollowUp {
    QString publicName; ///< series + "00000000", or "reze"/"stav" + the source
    QString windowClass;
    QString module;
    QString unit;
    bool receipt = false;    ///< the direction handed to the window
    DocumentNumber import;   ///< the source, as the new document's import document
    bool creditNote = false; ///< `_toto_je_dobropis`
    /// A window of that name is open already: it is only shown, without rights tested or a lock taken.
    bool alreadyOpen = false;
    /// The source was locked for this login (invoices); the invoice's window holds the lock and gives it up
    /// when it closes, saved or not.
    bool lockedSource = false;
};

/// Decides the follow-up document of GENDOKLAD, tests the rights and locks the source of an invoice. None
/// when anything refuses; then nothing is locked and, but for a lock held by somebody else, nothing is said.
/// For delivery kinds the session's current location becomes the chosen one.
std::optional<FollowUp> planFollowUp(Database& firm, const FollowUpRequest& request);

/// Unlocks the source of a follow-up document that is abandoned unsaved.
void releaseSource(Database& firm, const FollowUp& followUp);

/// Opens the window of the document that follows from another (GENDOKLAD), or brings forward the one that is
/// open already, though an invoice only when it is being made from the same source (another's is refused with
/// SYSTEM 1); made under a name, it is only created, for the caller to fill and save or show. `calling`
/// is the public name of the window whose register the new one re-positions on closing (not handed to a
/// window made under a name). Null when anything
/// refuses; a source that was locked for it is then unlocked again.
///
/// The document window gets the arguments of a document window: module, unit, alias, document, read-only,
/// direction, import document, calling window, and last whether it is a credit note.
std::shared_ptr<Window> GENDOKLAD(const FollowUpRequest& request, const QString& calling = {});

} // namespace tavelorn
