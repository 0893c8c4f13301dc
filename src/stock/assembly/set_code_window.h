#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

class EditedDocument;

/// "Výběr kódu" (`improzklkod`): the user names a set, and each component of its breakdown becomes a new
/// item of the open document, priced as an item typed in. Only the document's copy changes; its save
/// writes the items.
class improzklkod : public mainform {
public:
    /// For the document window of that public name (`nadobj`).
    improzklkod(const QString& name, const QString& documentWindow);

    /// Shows the window modally (`vratkod`).
    void vratkod();
    /// "Vyber": adds the components and closes; an empty code is refused (SYMODS 1).
    void vyber();
    /// Adds the components of the set to the document; how many were added.
    static int addComponents(EditedDocument& document, const QString& set);

    const QString nadobj;
    QString kod;

private:
    Layout layout() override;
    bool init() override;
    Verdict checkCode();
    /// The stock item list for a choice into the code, starting at `start`.
    void showList(const QString& caption, const QString& start);
};

} // namespace tavelorn
