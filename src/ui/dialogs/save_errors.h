#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// Lists what was logged for a document and not shown yet. Closing it marks those rows as shown.
class chybawin : public mainform {
public:
    /// Shows the window, if there is anything to list.
    static void showUnseen(const DocumentNumber& document);

    chybawin(const QString& name, const DocumentNumber& aktdoklad);

private:
    Layout layout() override;
    void whenClosed() override;

    Cursor errors_;
};

} // namespace tavelorn
