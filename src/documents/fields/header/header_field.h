#pragma once

#include "documents/fields/document_field.h"
#include "documents/framework/edited_document.h"

namespace tavelorn {

/// The document that the control's window set edits. Throws Error on a window that edits none.
EditedDocument& headerDocument(const Control& control);

/// The same, or null while the window has not loaded its document yet.
EditedDocument* loadedDocument(const Control& control);

/// The unit of the document window, known before its document is loaded, as when the controls are placed.
Unit headerUnit(const Control& control);

/// The path under which hooks reach the header: "FV0100000000.dokldata".
QString headerPath(const EditedDocument& doc);

/// A control of that name in the nearest container around this one that has one; null when none has.
Control* sibling(const Control& control, const QString& name);

/// The entry memory of the header fields (`puvodni`), which the document window keeps for all of them. A
/// control on another window keeps its own in `own`.
Value& headerEntryMemory(Control& control, Value& own);

/// A text field of the document header, checked by the hook of stem `SYPOHB` and its own name while the
/// document's unit is current. Most of its hooks are given the field's value and the path of the control's
/// value; controls whose hooks take more say so.
template <class Base>
class HeaderField : public DocumentField<Base> {
protected:
    EditedDocument& document() const { return headerDocument(*this); }
    Record& header() const { return document().header(); }

    QString stem() const override { return "SYPOHB"; }
    std::vector<Value> hookArguments() override { return {this->value(), Value(this->path() + ".value")}; }
    Value& entryMemory() override { return headerEntryMemory(*this, own_); }

    Verdict check() override {
        const UnitScope current(document().unit());
        return DocumentField<Base>::check();
    }

private:
    Value own_;
};

using HeaderTextBox = HeaderField<TextBox>;

} // namespace tavelorn
