#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

class novecombo;

/// The editor of the accounts of a pair of item group and document group. It never changes the pair.
class ucpred : public baseedit {
public:
    explicit ucpred(const EditorCall& call) : baseedit(call, "Definice propojení doklad - položka", KeyCheck{}) {}

private:
    Layout fields() override;
    bool checkRow() override;

    novecombo& account(Field<QString> number, RowTest offered);
    bool isPaymentGroup() const;
};

} // namespace tavelorn
