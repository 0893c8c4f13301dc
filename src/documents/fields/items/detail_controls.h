#pragma once

#include "documents/fields/document_field.h"

namespace tavelorn {

// The fields of the windows that an item opens for its details: the reservation levels of a request item and
// the serial numbers of a line.

/// A reservation level of a request item, in the window that moves its quantity between the levels. It is
/// named as its field and checked by the hook that the hook table binds to that name (V_DMNPOVO ...), given
/// the path of the item window; the entry memory is that window's. The hook moves the other levels.
class LevelControl : public DocumentField<TextBox> {
protected:
    LevelControl();
    QString stem() const override { return "XXPZHB"; }
    std::vector<Value> hookArguments() override;
    Value& entryMemory() override;

private:
    Value own_; // on a window that keeps no entry memory of its own
};

/// `mnobje`: ordered from a supplier.
class polmnobje : public LevelControl {};
/// `mnreze`: reserved.
class polmnreze : public LevelControl {};
/// `mnblok`: blocked.
class polmnblok : public LevelControl {};
/// `mnpovo`: permitted for delivery.
class polmnpovo : public LevelControl {};

/// `scislo`: a serial number of the line, as a plain box checked by the hook that the hook table binds to
/// it under XXSCHB (V_SCISLO), given the path of its window. Its window sees the value at entry as its
/// `puvodni`, where it has one.
class polscislo : public DocumentField<TextBox> {
protected:
    QString stem() const override { return "XXSCHB"; }
    std::vector<Value> hookArguments() override;
    Value& entryMemory() override { return own_; }
    void onEnter() override;

private:
    Value own_;
};

} // namespace tavelorn
