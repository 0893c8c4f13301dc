#pragma once

#include "codelists/details/detpol.h"

namespace tavelorn {

/// One component of a device (`szkompdet`, "Komponenty"): its kind, the code of its stock or work item, a
/// detail and, where the table has them, a price and the day it holds from. The extra value is the prefix of
/// the value list of the kinds.
class szkompdet : public detpol {
public:
    explicit szkompdet(const DetailCall& call) : detpol(call, "Komponenty") {}

private:
    Layout fields() override;
    void initform() override;

    /// A code that no list has opens the item list, unless prices are kept in the components themselves.
    bool checkCode();
    void pickCode();
    QString description();
    /// The stem of the kind's own code list where the firm has one (ABCISL of ABCISL01), else empty.
    QString ownList();
    /// The kind's own code list where the firm has one (ABCISL01), else the goods.
    Cursor listOfKind();
    void offerListOfKind();
    QString kind() const;

    QString puvodni_; // the kind when the box was entered
};

/// One dated price list of a device (`szcenydet`, "Ceník"): a price for each component slot and a token.
class szcenydet : public detpol {
public:
    explicit szcenydet(const DetailCall& call) : detpol(call, "Ceník") {}

private:
    Layout fields() override;
    void initform() override;
};

} // namespace tavelorn
