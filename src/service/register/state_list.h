#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list of the states of a service unit (`szstav`), on SZSTAV or RESTAV. A state that a document of the
/// unit stands in cannot be deleted; once one of the sequence is, the states after it move up a place and
/// those that followed it follow none.
class szstav : public sycisl {
public:
    explicit szstav(const ListCall& call);

private:
    bool mayDelete(const Record& row) override;
    /// A state is added and changed in its editor, and only where this version has one.
    bool allows(const QString& right) const override;
    void zrusakce(const Record& row) override;
};

/// Whether a document of the service unit stands in the state; a cancelled one, whose key is in small
/// letters, does not count.
bool stateInUse(const Unit& unit, const QString& state);
/// What the deletion of a state leaves of the others: the places after its own one place earlier, and no
/// following state where it was that one (TYPZMEN 1). Nothing for a state outside the sequence.
void closeUpAfter(Cursor& states, const Record& deleted);

} // namespace tavelorn
