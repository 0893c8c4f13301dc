#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The document window of a module that names no document class of its own (`evdoklad01`): the base's
/// document with a partner and address, a description, a start and an end date, and no items. Its issue
/// date may be any. A stored document whose module has lost its row meanwhile opens here too, to be read.
class evdoklad01 : public basedoklad {
public:
    explicit evdoklad01(const DocumentCall& call)
        : basedoklad(call, call.doklad.isEmpty() ? WithoutModuleRow::Refused : WithoutModuleRow::Opens) {}

private:
    Layout layout() override;
    Layout headerPages() override;
};

} // namespace tavelorn
