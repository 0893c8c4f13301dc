#pragma once

#include "documents/details/component_rows.h"
#include "pricing/lines/components.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class EditedDocument;

/// The components of one line of a document that sells a set ("Rozklady"), member `kompobj` of the document's
/// window set. It edits the document's working copy of components; the document's save writes it.
class polrozkl : public detform {
public:
    polrozkl(QString lineKey, bool readOnly);

    /// The hook of a detail field.
    bool checkField(FieldHandle field);

    /// Starts a new component; saves the one edited into the copy; cancels the one the list stands on.
    void newRow();
    void saveRow();
    void cancelRow();
    /// Prices all components again at a date that it asks, or gives them one discount.
    void repriceAll();
    void discountAll();

    /// The sum of the components' amounts.
    Decimal total() const;

private:
    Layout layout() override;
    bool init() override;
    Layout detailPage();
    /// A detail field that notes its value on entry and asks the hook table on leaving.
    template <class T>
    auto& hooked(Field<T> field);
    void edit();
    Components components() const;
    ComponentEntry entry() const;

    QString lineKey_;
    bool readOnly_;
    EditedDocument* document_ = nullptr;
    Record line_;
    LineKeys keys_;
    std::optional<Cursor> rows_;
    Value puvodni_;
    QString popis_;
    /// The copy's row being edited; none for a new one.
    std::optional<RecordNumber> edited_;
};

} // namespace tavelorn
