#pragma once

#include "codelists/editors/baseedit.h"
#include "handles/ucfapl.h"
#include "handles/ucvysu.h"

namespace tavelorn {

// The definitions of accounting statements and of financial analyses. The statement run reads the
// statement, the links of accounts to its cells and its sum rows; the analysis run reads an analysis and
// its items.

/// The editor of a statement: its code, size and rounding.
class ucvyed : public baseedit {
public:
    explicit ucvyed(const EditorCall& call)
        : baseedit(call, "Definice účetního výkazu", SaveHook{"UCVYKA"}) {}

private:
    Layout fields() override;
};

/// The editor of a link that puts an amount of the accounts beginning with a number into a cell.
class ucvped : public baseedit {
public:
    explicit ucvped(const EditorCall& call)
        : baseedit(call, "Definice vazby výkazu na účet", SaveHook{"UCVYPO"}) {}

private:
    Layout fields() override;
    Layout kindsOfAmount();
    void initform() override;
    /// The cell lies within the statement that the row names.
    void limitCell();
};

/// The editor of a sum row, which adds a cell into another. Sum rows may repeat.
class ucvsed : public baseedit {
public:
    explicit ucvsed(const EditorCall& call)
        : baseedit(call, "Součty účetního výkazu",
                   KeyCheck{}.requiring({ucvysu::vykaz, ucvysu::radek, ucvysu::sumrad})) {}

private:
    Layout fields() override;
    void initform() override;
    /// The source cell lies within the statement.
    void limitSource();
};

/// The editor of a financial analysis. It saves whatever is typed, a repeated code too.
class ucfanled : public baseedit {
public:
    explicit ucfanled(const EditorCall& call) : baseedit(call, "Definice finanční analýzy", KeyCheck{}) {}

private:
    Layout fields() override;
};

/// The editor of an item of a financial analysis: a planned amount on set days, or the ledger lines of the
/// accounts beginning with a number.
class ucfapled : public baseedit {
public:
    explicit ucfapled(const EditorCall& call) : baseedit(call, "Položka finanční analýzy", KeyCheck{}) {}

private:
    Layout fields() override;
    void initform() override;
    bool takesAccount() const;
    /// A planned item, or an account item dated by the set day, has its day and month.
    bool hasOwnDay() const;
};

} // namespace tavelorn
