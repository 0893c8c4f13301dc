#pragma once

#include "codelists/details/detpol.h"

namespace tavelorn {

/// A file kept with a partner, or with one of its contact persons: its category, path and name. The window
/// it belongs to holds the partner; the contact whose file it is comes as the dialog's extra value, none for
/// the partner's own.
class obdocsdet : public detpol {
public:
    explicit obdocsdet(const DetailCall& call) : detpol(call, "Dokumenty") {}

private:
    Layout fields() override;
    void initform() override;
    bool checkRow() override;

    void chooseFile();
};

} // namespace tavelorn
