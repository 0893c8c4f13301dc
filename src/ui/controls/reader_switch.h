#pragma once

#include "platform/forms/forms.h"

namespace tavelorn {

/// The switch of the bar-code reader on a window where goods are scanned (`dokserpero`): it turns the
/// reading of the data toolbar on and off, so that what the reader sends is typed into the field in which
/// the user works. Shown to users who may switch the reader on (SERSNIMAC).
class dokserpero : public Button {
public:
    dokserpero();

    /// Whether the reader is being read now.
    static bool reading();
    void click() override;

protected:
    void onRefresh() override;
};

} // namespace tavelorn
