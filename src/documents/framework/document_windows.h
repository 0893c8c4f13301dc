#pragma once

#include "platform/values/document_number.h"

#include <memory>

namespace tavelorn {

class Window;

/// What a new document's window is given besides its module and unit.
struct NewDocumentCall {
    bool receipt = false;  ///< of a unit whose sides follow the document
    DocumentNumber source; ///< the document it is made from
    QString caller;        ///< public name of the register, which is refreshed when it closes
};

/// Opens the window of a new document of a unit, or brings forward the one that is open already. Null when
/// it refused to open.
std::shared_ptr<Window> openNewDocument(const QString& module, const QString& unit,
                                        const NewDocumentCall& call = {});

/// Opens a stored document, read-only when asked or when the user may not edit it; a register passes its own
/// public name. One that is open is only brought forward.
std::shared_ptr<Window> openDocument(const DocumentNumber& number, const QString& caller = {},
                                     bool readOnly = false);

} // namespace tavelorn
