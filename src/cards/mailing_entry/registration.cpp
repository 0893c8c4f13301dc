/*
 * Lets the entry window be created by its class name, through the createEntryWindow template.
 */
#include "cards/mailing_entry/registration.h"

#include "cards/mailing_entry/mailing_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerMailingEntry(Registry& names) {
    names.objectClass("stkorvamailpers", &createEntryWindow<stkorvamailpers>);
}

} // namespace tavelorn
