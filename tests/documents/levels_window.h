#pragma once

#include "documents/details/level_fields.h"
#include "windows_test_set.h"

namespace tavelorn {

/// The reservation window of one request item, as the reservation modules open it.
class LevelsWindow : public detform, public LevelWindow {
public:
    LevelsWindow(Unit unit, Record item) : detform("Změna úrovní rezervace"), unit_(std::move(unit)) {
        record() = std::move(item);
    }

    Unit levelUnit() override { return unit_; }
    Record& levelItem() override { return record(); }
    Value& levelPuvodni() override { return puvodni_; }

private:
    Layout layout() override {
        return Column{levelFields(*this, puvodni_), Buttons{closeButton("konec", "Zavřít")}};
    }

    Unit unit_;
    Value puvodni_;
};

} // namespace tavelorn
