#pragma once

#include "core/context/unit.h"
#include "platform/forms/lists/list_box.h"
#include "platform/forms/window.h"

namespace tavelorn {

struct PickOptions {
    /// The table's first field when none is given.
    QStringList fields;
    /// One for each field, with or without a caption. Without them each is as wide as its text.
    std::vector<ListColumn> columns;
    /// What the result is, of the chosen row.
    Formula navrat;
    QString title;
    /// The caption of the choosing button; empty = "Vybrat".
    QString accept;
    /// The choosing button with no row to choose closes with the empty result instead of asking for a row.
    bool noneIsAnAnswer = false;
};

/// Lets the user pick one of the rows that a cursor lists.
class vyberzcisl : public Window {
public:
    /// The value of `navrat`, or the empty text when the user chooses nothing.
    static Value vrathodnotu(Cursor rows, const PickOptions& options);
    /// The row itself.
    static std::optional<Record> chooseRow(Cursor rows, const PickOptions& options);

    vyberzcisl(Cursor rows, PickOptions options);

private:
    Layout layout() override;
    void choose(const ListBox& list);

    Cursor rows_;
    PickOptions options_;
    std::optional<Record> chosen_;
};

/// Lets the user pick among the open firm's units whose rows of SYJEDN pass the test.
std::optional<Unit> chooseUnit(const QString& title, RowTest offered);

/// The choice of one of the installation's firms.
class vyberfirmu : public vyberzcisl {
public:
    /// Its number, or 0 when the user chooses none.
    static int vratfirmu();

    vyberfirmu();
};

} // namespace tavelorn
