#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `syuexp` of selective exports, whose choose button exports the chosen setting at once.
class ExportSettingsList : public sycisl {
public:
    explicit ExportSettingsList(const ListCall& call);

private:
    Layout layout() override;
    void vyber() override;
};

} // namespace tavelorn
