#pragma once

#include "codelists/editors/baseedit.h"
#include "handles/ucvdph.h"
#include "handles/ucvdps.h"

namespace tavelorn {

/// The editor of one row of a VAT code: a simple code, or one component of a composite one.
class ucdped : public baseedit {
public:
    explicit ucdped(const EditorCall& call) : baseedit(call, "Definice kódu DPH", SaveHook{"UCDPHK"}) {}

private:
    Layout fields() override;
    Layout basicPage();
    Layout compositePage();
    Layout returnPage();
    void initform() override;

    /// Simple codes of the set that may be used on the sides that the code allows.
    RowTest simpleCodes(bool debit, bool credit) const;
    bool roundsDocument() const;
};

/// The editor of a VAT statement.
class ucvdphed : public baseedit {
public:
    explicit ucvdphed(const EditorCall& call) : baseedit(call, "Výkazy DPH", KeyCheck{ucvdph::vykazdph}) {}

private:
    Layout fields() override;
};

/// The editor of a sum row of a VAT statement. Rows may repeat.
class ucvdpsed : public baseedit {
public:
    explicit ucvdpsed(const EditorCall& call)
        : baseedit(call, "Součty položek výkazů DPH",
                   KeyCheck{}.requiring({ucvdps::vykazdph, ucvdps::radek, ucvdps::sumrad})) {}

private:
    Layout fields() override;
    void initform() override;
    /// The source row lies within the statement.
    void limitRows();
};

} // namespace tavelorn
