#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The open-item matching document (`rsdoklad01`): an account that keeps open items, under whose number
/// posting lines of that account are gathered by hand in the assignment window. It carries a purpose code in
/// place of a partner, and shows what is assigned on either side.
class rsdoklad01 : public basedoklad {
public:
    explicit rsdoklad01(const DocumentCall& call);

    /// The checks and steps of every matching document, for a save without a window too.
    static DocumentSaving matchingSaving();

private:
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override { return matchingSaving(); }
    QString akceCaption() const override { return "\\<Přiřadit"; }
    void akce() override;
};

/// The matched account must be filled: 14 (ULOZENI 14) when it is not.
CheckResult checkMatchedAccount(EditedDocument& document);

} // namespace tavelorn
