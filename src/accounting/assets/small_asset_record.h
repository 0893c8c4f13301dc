#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The record of one small asset (`dmdoklad01`): a header without items that tells when and by which
/// documents the asset was acquired and sold, at which prices, what it is and who made it. The documents,
/// the date of sale and the prices come from postings on accounts of kind MA; the window only shows them.
class dmdoklad01 : public basedoklad {
public:
    explicit dmdoklad01(const DocumentCall& call) : basedoklad(call) {}

private:
    Layout headerPages() override;
    bool initmodul() override;

    QString idCaption() const override { return "ID číslo"; }
    QString numberCaption() const override { return "Evidenční číslo"; }
    QString issueDateCaption() const override { return "Datum pořízení"; }
};

} // namespace tavelorn
