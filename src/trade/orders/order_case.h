#pragma once

#include "service/documents/service_document.h"

namespace tavelorn {

/// The received order of a unit whose layout is a seller's case (`opdoklad04`): the window of the service
/// case, with its pages, defaults and checks, over the order's item windows and the types and states of the
/// order's unit. Its save is the order's without the volume discount, the items' project, the product
/// specification and the open item of the advance.
class opdoklad04 : public ServiceDocument {
public:
    explicit opdoklad04(const DocumentCall& call);

protected:
    DocumentSaving saving() const override;
    void premetoda() override;
};

} // namespace tavelorn
