#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The accounting document: a header without items, whose lines the accountant posts by hand in the posting
/// window. It carries a purpose code in place of a partner, and shows what is posted on either side.
class uddoklad01 : public basedoklad {
public:
    explicit uddoklad01(const DocumentCall& call);

    /// Imports postings from a file with the import function `infunkce` (`impvyber`).
    void impvyber(const QString& infunkce);
    /// The file import: the file is chosen now, and read now or, while the document is edited, at its save.
    /// `inotocznam` turns the signs of the amounts.
    void importkont(bool inotocznam);
    /// The document import: the lines of another accounting document, chosen now, are copied now or, while
    /// the document is edited, at its save. `inotocznam` turns the signs of the amounts.
    void importdoklkont(bool inotocznam);

    /// The import source: a file, or the chosen document for the document import; empty when none is chosen.
    QString impvyraz;
    /// The name of the import function.
    QString impfunkce;

    /// The checks and steps of every accounting document, for a save without a window too.
    static DocumentSaving accountingSaving();

private:
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override;
    void akce() override;
    bool mayAct() const override;
    Control& rateField(std::function<bool()> foreign);
    void nactinova() override;
    void nactidata() override;
    /// Reads the chosen file into a working copy, checks it and inserts its lines into the saved document.
    void runImport(bool reversed);
    /// The chosen document's lines, cancelled ones too, checked and inserted into the saved document.
    void runDocumentImport(bool reversed);
    /// The accounting document whose lines are copied, chosen by the user among those of this unit.
    DocumentNumber chosenSource();
    void showImports();
    /// What the save reads when the import was asked for while the document was edited.
    bool fromDocument_ = false;
    bool reversed_ = false;
};

/// The purpose code must be filled: 13 (ULOZENI 13) when it is not.
CheckResult checkPurpose(EditedDocument& document);

} // namespace tavelorn
