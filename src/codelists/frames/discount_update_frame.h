#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// The frame of the bulk update of sales discounts. The price tools give it its content and register it.
class skproslev : public mainform {
protected:
    skproslev() : mainform("Aktualizace prodejních slev") {
        setModal(true);
        setMaximizable(false);
    }
};

} // namespace tavelorn
