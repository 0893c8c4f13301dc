#pragma once

#include "codelists/details/detpol.h"

// Both dialogs belong to a window whose record is the partner.

namespace tavelorn {

/// A partner's contact person.
class obkontdet : public detpol {
public:
    explicit obkontdet(const DetailCall& call) : detpol(call, "Kontakt") {}

private:
    Layout fields() override;
    void initform() override;
    bool checkRow() override;

    bool hasLogin() const;

    QString password_; // as it is typed; the record holds it sealed
    bool unopened_ = false; // the stored password could not be opened
};

/// A further address of a partner.
class obadrdet : public detpol {
public:
    explicit obadrdet(const DetailCall& call) : detpol(call, "Adresa") {}

private:
    Layout fields() override;
    void initform() override;
};

} // namespace tavelorn
