#pragma once

#include "core/hooks.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"

#include <vector>

namespace tavelorn {

/// What every field control of a document does alike. It is named as the field it edits, and that name
/// finds the hook that checks it in MAIN\SYEDIT00 under the control's table stem: `XXPZHB` for item fields,
/// `SYPOHB` for header fields. A field without a hook row accepts any value.
///
/// An entry remembers the value that the field had when it began (the entry memory `puvodni`, which the
/// item window or the document keeps for the hooks to compare with). When the field gets the focus back
/// during the same entry, after a refusal, a picker or a message, it shows that value again, unless the hook
/// has accepted the new one and the field keeps that (`overeno`).
///
/// The window does not validate while the user closes it or for a read-only control, so no hook runs then.
///
///     class dokvsymbol : public DocumentField<TextBox> {
///         QString stem() const override { return "SYPOHB"; }
///         std::vector<Value> hookArguments() override { return {...}; }
///         Value& entryMemory() override { return header().puvodni; }
///     };
template <class Base>
class DocumentField : public Base {
public:
    /// An entry is under way (`overeni`).
    bool isInEntry() const { return overeni_; }
    /// The hook accepted the value of this entry (`overeno`), in controls that keep that.
    bool wasAccepted() const { return overeno_; }

protected:
    /// `XXPZHB`, `SYPOHB` ...
    virtual QString stem() const = 0;
    /// What the hook is given: the item window's path, or the values and paths of a header field.
    virtual std::vector<Value> hookArguments() = 0;
    /// Where the entry memory is kept.
    virtual Value& entryMemory() = 0;
    /// Whether a value that the hook accepted stays when the field gets the focus back.
    virtual bool keepsAccepted() const { return false; }
    /// The control's own checks after the hook agreed; a refusal shows its message and keeps the focus.
    virtual Verdict checkAfterHook() { return true; }

    /// Starts an entry as the user's entering would: the entry memory takes `memory`.
    void startEntry(const Value& memory) {
        overeni_ = true;
        overeno_ = false;
        entryMemory() = memory;
    }

    void onEnter() override {
        Base::onEnter();
        if (!overeni_)
            return startEntry(this->value());
        if (!(keepsAccepted() && overeno_))
            this->setValue(entryMemory());
    }

    Verdict check() override {
        std::vector<Value> arguments = hookArguments();
        const bool accepted = VObj({stem(), this->name(), "S"}, arguments);
        if (keepsAccepted())
            overeno_ = accepted;
        if (!accepted)
            return false;
        return checkAfterHook();
    }

    void onLeave() override {
        Base::onLeave();
        overeni_ = false;
        overeno_ = false;
        this->refresh();
    }

    /// Marks the entry as accepted, as a check of the control's own does.
    void setAccepted(bool accepted) { overeno_ = accepted; }

private:
    bool overeni_ = false;
    bool overeno_ = false;
};

} // namespace tavelorn
