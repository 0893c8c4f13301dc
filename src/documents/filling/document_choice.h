#pragma once

#include "documents/filling/row_choice.h"
#include "documents/framework/edited_document.h"

namespace tavelorn {

// Which documents the choice of a source document lists, and what choosing one takes over into the target.

/// What the user has chosen so far in the choice of a document, and how the window stands.
struct DocumentChoice {
    /// The take-over type: "ZB", "UC" or "UCHB", "DOBR", "PZ", "VY", "UHRA", "UD" or empty.
    QString type;
    QString module;
    QString unit;
    /// Restricts the list to the partner's documents; empty for all.
    QString partner;
    /// "Nevyfakturované": its value counts also while it is hidden.
    bool uninvoiced = true;
    /// "Všechny zásahy", and whether it is shown.
    bool allInterventions = false;
    bool allInterventionsShown = false;
    /// The stock location of a delivery; empty for the session's current one.
    QString location;
    /// The target is a production document, whose source series the settings may fix.
    bool production = false;
};

/// Whether the choice lists the header. Without the item conditions it is the test of a typed number.
bool isListed(const Unit& stock, const DocumentChoice& choice, const Record& header,
              bool withItemConditions = true);
/// The headers listed, in the order of their visible number.
std::vector<Record> listedDocuments(const Unit& stock, const DocumentChoice& choice);
/// The document with the typed visible number among those that may be chosen.
std::optional<DocumentNumber> typedDocument(const Unit& stock, const DocumentChoice& choice, Decimal number);

/// A column of the list of documents: the header field that it shows, under which title, and how wide in
/// characters (0 when no width is given).
struct ChoiceColumn {
    QString field;
    QString title;
    int width = 0;
    /// The visible number, which the list must give, when it is not among what is shown.
    bool hidden = false;
};

/// The columns of the list of documents of `module`, the visible number first. The documents to pay
/// ("UHRA") show what the module's query fields name, or the first line of UHRAPOLE.SET in `folder` that is
/// written for the module. Those lists only name fields of the header; a name that is none is left out.
std::vector<ChoiceColumn> listedColumns(const DocumentChoice& choice, const Record& module,
                                        const Record& header, const QString& folder);

/// The modules that the choice offers for the target's module.
std::vector<Record> offeredModules(const Unit& target, const DocumentChoice& choice, bool receipt);

enum class TakeOver {
    Taken,
    NothingToDeliver, ///< POLOZKY 30
    NothingPermitted, ///< POLOZKY 175: an order's goods wait for a permit to be delivered
    NoItems,          ///< POLOZKY 62
};

/// Takes over into the target what the chosen document gives for the choice's type: what is left to deliver,
/// invoice, credit or request items after the user has chosen rows, or the device block of a service
/// document. The serial numbers and components of rows that the user leaves out stay in the target's copies.
TakeOver takeOver(EditedDocument& target, const DocumentChoice& choice, const DocumentNumber& chosen,
                  const ChooseRows& choose = {});

} // namespace tavelorn
