#pragma once

#include "documents/details/component_rows.h"
#include "pricing/lines/components.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class EditedDocument;

/// The components of one line of a document that sells a set ("Rozklady"), member `kompobj` of the document's
/// window set. It edits the document's working copy of components, which the document's save writes; for a
/// document that is only viewed it lists the stored ones. A list page and the detail of one component.
class polrozkl : public detform {
public:
    polrozkl(QString lineKey, bool readOnly);

    /// The hook of a detail field.
    bool checkField(FieldHandle field);

    /// "Vložit": a new component on the detail page.
    void newRow();
    /// "Opravit", and "Položka" of a viewed document: the component of the list on the detail page.
    void editRow();
    /// "Uložit" of the detail page: the component into the copy, and back to the list.
    void saveRow();
    /// "Zrušit": cancels the component of the list, after a question.
    void cancelRow();
    /// "Přenos ceny": the set's total becomes the line's unit price.
    void carryPrice();
    /// Prices all components again at a date that it asks, or gives them one discount.
    void repriceAll();
    void discountAll();
    /// "Nák. cena": what the components' cards were bought for.
    void purchasePrice();

    /// "Celková cena sestavy", "Cena komponent" and "Výrobní cena".
    struct Totals {
        Decimal celkcena;
        Decimal kompcena;
        Decimal vyrcena;
    };
    Totals totals() const;
    bool onDetail() const { return detail_; }

private:
    Layout layout() override;
    bool init() override;
    bool canClose() override { return !detail_; }
    void whenActivated(bool firstTime) override;
    void whenDeactivated() override;
    void whenClosed() override;
    Layout listPage();
    Layout detailPage();
    /// A detail field that notes its value on entry and asks the hook table on leaving.
    template <class T>
    auto& hooked(Field<T> field);
    void showDetail(bool shown);
    void readDescription();
    void typeChanged();
    bool categoryChanged();
    void pickCode();
    bool hasCurrent() const;
    Components components() const;
    ComponentEntry entry() const;
    Decimal setQuantity() const;

    QString lineKey_;
    bool readOnly_;
    EditedDocument* document_ = nullptr;
    Record line_;
    LineKeys keys_;
    QString kod_, popis_;
    std::optional<Cursor> rows_;
    Value puvodni_;
    /// The description of the component's card.
    QString kartapopis_;
    /// The copy's row being edited; none for a new one.
    std::optional<RecordNumber> edited_;
    bool detail_ = false;
};

} // namespace tavelorn
