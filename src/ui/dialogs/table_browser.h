#pragma once

#include "platform/forms/window.h"
#include "ui/controls/table_member.h"

namespace tavelorn {

/// Shows any table with all its fields, for service work. Rows are edited, added and deleted in service mode.
class exclbrwin : public Window {
public:
    /// `table` is a path: "DATA\SKCISL01".
    exclbrwin(const QString& name, const QString& table);

private:
    Layout layout() override;
    bool init() override;
    void onActivate() override;
    void onClosed() override;

    soubor table_;
};

/// Asks for a table and shows it in that window.
void OTEVRISOUBOR();

} // namespace tavelorn
