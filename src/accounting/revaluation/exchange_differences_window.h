#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Výpočet kurzových rozdílů" (`dohadnekurzy`): revalues the open items of a module, or of one of its
/// units, in other currencies to a day, into an accounting document of a unit of `udmodul`.
class dohadnekurzy : public mainform {
public:
    explicit dohadnekurzy(const QString& module = {});

    /// The run button: checks what is filled, revalues, and closes.
    void provest();

private:
    Layout layout() override;
    bool init() override;
    Cursor runDocuments() const;
    Cursor unitsOfModule() const;

    QString udmodul;
    QString udjednno;
    Date datum;
    QString uddoklad;
    QString modul;
    QString jednno;
};

} // namespace tavelorn
