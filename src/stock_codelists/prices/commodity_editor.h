#pragma once

#include "codelists/details/detpol.h"
#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A commodity: the group of items whose codes begin with its prefix, with the discounts that partners get on
/// all its items.
class skkoed : public baseedit {
public:
    explicit skkoed(const EditorCall& call) : baseedit(call, "Definice komodit zásob", SaveHook{"SKKOMO"}) {}

private:
    Layout fields() override;
};

/// A discount on a commodity for a group of partners or for one partner.
class kosldet : public detpol {
public:
    explicit kosldet(const DetailCall& call) : detpol(call, "Detail slevy") {}

private:
    Layout fields() override;
    void initform() override;
    bool checkRow() override;

    int typcisl_ = 1; // where the group is chosen from: discount groups or partners
};

} // namespace tavelorn
