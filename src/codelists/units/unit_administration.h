#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The window `sysprj`: the units of any module. Each unit that is opened here gets an editor of its own.
class UnitAdministration : public mainform {
public:
    explicit UnitAdministration(const QString& name);

private:
    Layout layout() override;
    void whenActivated(bool firstTime) override;

    void showModule(const QString& module);
    void openDetail();

    Record module_;
    Cursor units_;
    bool mayEdit_;
    bool mayLook_;
};

/// Shows that window.
void SPRAVAJEDN();

} // namespace tavelorn
