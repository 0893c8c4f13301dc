/*
 * Binds the three mailing windows to the names they are opened by, each constructed from a single
 * QString.
 */
#include "cards/mailing/registration.h"

#include "cards/mailing/mailing_windows.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerMailing(Registry& names) {
    names.window<korvamailing, QString>("korvamailing");
    names.window<korvamailing1, QString>("korvamailing1");
    names.window<korvamailing2, QString>("korvamailing2");
}

} // namespace tavelorn
