#pragma once

#include "codelists/lists/sycislbr.h"

namespace tavelorn {

/// The list `syedit` of field hooks. What its buttons for adding and editing do is up to hooks itself.
class HookList : public sycislbr {
public:
    explicit HookList(const ListCall& call);

private:
    void vloz() override;
    void dokledit() override;
};

// Both work with the list whose public name is `psyeditobj`, and return when the form has closed.

/// Asks for the kind of hook, and opens its form for a new row.
void InsPol();
/// Opens the form of the list's current row; it is read-only while another login has the row.
void EdiPol();

} // namespace tavelorn
