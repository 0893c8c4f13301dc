#pragma once

#include "documents/filling/document_choice.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// How a caller opens the choice of a document.
struct DocumentChoiceCall {
    /// The take-over type: "ZBHB", "UCHB", "UC", "DOBR", "PZHB", "VY", "UHRA", "UD" or empty.
    QString type;
    /// The document to take over into; null when only a number is wanted.
    EditedDocument* target = nullptr;
    /// Only a document number is returned, and nothing is taken over.
    bool onlyNumber = false;
    /// The partner is preset from the target, and module, unit and partner change only while empty or with
    /// FAKJINE. For deliveries it also says that the delivery is a receipt.
    bool blocked = false;
    /// The source is the module and unit of the settings SPMODUL and SPJEDNNO of VY, when both are set, as
    /// for a production target, whatever the target's own module: material taken over at a state.
    bool productionSource = false;
};

/// "Výběr dokladu": the user picks a document by module, unit, partner and number, and most callers take
/// its items or header data over into the document that they edit.
class impdokl : public mainform {
public:
    impdokl(const QString& name, DocumentChoiceCall call);

    /// Shows the window modally and gives the chosen document, or nothing when the user left.
    DocumentNumber vratdoklad();
    /// The take-over for the chosen document ("Vyber").
    void vybakce();

    const DocumentChoice& choice() const { return choice_; }

private:
    Layout layout() override;
    bool init() override;

    void presetFromTarget();
    void presetLocation();
    void moduleChosen();
    bool numberTyped();
    void choose();
    void leave();
    Items documents();
    Items modules();
    Items locations();

    DocumentChoiceCall call_;
    DocumentChoice choice_;
    DocumentNumber ident_;
    QString cislodokl_;
    bool nevyfaShown_ = false;
    bool moduleEnabled_ = true, unitEnabled_ = true, partnerEnabled_ = true;
    Record source_; ///< the chosen module's row
};

} // namespace tavelorn
