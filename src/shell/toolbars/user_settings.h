#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The window in which users change their own settings of the module windows, unit by unit.
class uznastav : public mainform {
public:
    uznastav();

private:
    Layout layout() override;
    Control& valueEditor(Control& editor);
    void offerForAllUnits(const Value& value);

    Cursor settings_;
    Value puvodni_; // of the edited cell, when it was entered or last validated
};

} // namespace tavelorn
