#pragma once

#include "documents/framework/basemodul.h"
#include "documents/framework/edited_document.h"

#include <functional>

namespace tavelorn {

/// What the windows that enter a document's items as it reaches a state have alike: the document read for
/// editing with empty working copies of its items, the list of the lines entered, coloured by their kind,
/// each line opened in the item window of one class stem, and a close that asks only when something entered
/// would be lost. The state change that opened such a window holds the document's edit lock.
class ItemsAtState : public basemodul, public DocumentHolder {
public:
    EditedDocument& document() override { return *document_; }

    /// "Vlož": a new line, once the document has what its items need.
    void vloz();
    /// "Edituj": the current line.
    void edituj();
    /// "Zruš": cancels the current line, as the document's own button does.
    void zrus();
    /// Whether the user is closing the window, so that the item fields skip their checks (`konecclick`).
    bool konecclick() { return isClosing(); }
    /// The lines were saved, or their absence accepted (`provedeno`).
    bool provedeno() const { return provedeno_; }

protected:
    /// `itemStem` is the stem of the item window's class, completed by the module's layout variant.
    ItemsAtState(const QString& name, const DocumentNumber& doklad, const QString& itemStem);

    /// The lines with the buttons that work on them; `more` stands after "Zruš". Nothing without the unit.
    Layout itemsGroup(Layout more = {});
    /// Reads the document for editing and makes the window modal; false when it is not there to edit.
    bool readDocument();
    /// Whether closing now would lose something entered; a line changed here, by default.
    virtual bool wouldLose();
    /// Whether a line was changed in the working copy, a cancelled one too, beside those that `untouched`
    /// accepts as the window made them.
    bool linesChanged(const std::function<bool(const Record&)>& untouched = {});

    void activated(bool firstTime) override;
    bool canClose() override;

    std::unique_ptr<EditedDocument> document_;
    DocumentNumber aktdokl_;
    bool provedeno_ = false;

private:
    void openItem(const QString& key);

    QString itemStem_;
};

} // namespace tavelorn
