#pragma once

#include "documents/framework/document_save.h"

#include <optional>
#include <vector>

namespace tavelorn {

/// A line of a stock document that a tool writes.
struct ToolLine {
    QString code;
    Decimal quantity;
    /// Empty for the stock item's own.
    QString description;
    /// Where it is issued from; empty for the document's location.
    QString location;
    /// The serial number it is issued under; empty for an item without one.
    QString serial;
    /// Received into the location, in a document that otherwise issues: a stock-taking's surplus, which
    /// lowers the document's total by its value at the stock price.
    bool receipt = false;
    /// The price of a unit; none for the document's own (1 in an assembly, 0 in an internal issue).
    std::optional<Decimal> unitPrice;
};

/// An assembly of a product at one location from its components: an ink diluted with thinners is
/// received in its new quantity while its old quantity and the thinners are issued.
struct AssemblyDraft {
    QString location;
    QString product;
    Decimal productQuantity;
    std::vector<ToolLine> components;
};

/// An internal issue to a partner, of cards and their serial numbers.
struct IssueDraft {
    QString partner;
    /// The document's text.
    QString text;
    QString location;
    std::vector<ToolLine> lines;
    /// The header's cost centre, project and account; empty keeps the unit's.
    QString centre;
    QString project;
    QString account;
    /// A stored document of the unit that the lines are added to, its header as it stands; empty for a
    /// new document.
    DocumentNumber addTo;
    /// The day a new document is issued on, when it is not the working date that books it.
    Date issued;
};

/// How a tool's document was saved, and under which number.
struct ToolSave {
    SaveOutcome outcome;
    /// Empty when the header was not written.
    DocumentNumber number;
};

/// Saves a new assembly of the first unit of JM without a window, through the assembly's own checks and
/// steps: a document of its own each time, never one that a user has open. The components are issued at a
/// unit price of 1, each also for a quantity of 0. What the checks refuse is told to the user, and the
/// outcome then is not saved().
SaveOutcome saveAssembly(const AssemblyDraft& draft);

/// Saves a new internal issue of the first unit of ID the same way. An unknown partner is told and nothing
/// is written.
SaveOutcome saveInternalIssue(const IssueDraft& draft);

/// Saves an internal document of `unit` the same way: a new one, or the stored `addTo` read afresh under
/// its editing lock, never the copy that a window holds. A document that another user is editing is told
/// and left alone, as an unknown partner is; nothing is written then.
ToolSave saveInternalDocument(const Unit& unit, const IssueDraft& draft);

} // namespace tavelorn
