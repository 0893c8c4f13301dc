#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The accounting document: a header without items, whose lines the accountant posts by hand in the posting
/// window. It carries a purpose code in place of a partner, and shows what is posted on either side.
class uddoklad01 : public basedoklad {
public:
    explicit uddoklad01(const DocumentCall& call) : basedoklad(call) { zobrakci = true; }

    /// The checks and steps of every accounting document, for a save without a window too.
    static DocumentSaving accountingSaving();

private:
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override { return accountingSaving(); }
    void akce() override;
    bool offersAction() const override;
    Control& rateField(std::function<bool()> foreign);
};

/// The purpose code must be filled: 13 (ULOZENI 13) when it is not.
CheckResult checkPurpose(EditedDocument& document);

} // namespace tavelorn
