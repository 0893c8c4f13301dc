/*
 * Binds three window names to their classes; the types after each class follow the parameters of
 * its public constructor.
 */
#include "cards/specification/registration.h"

#include "cards/specification/specification_windows.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerSpecification(Registry& names) {
    names.window<desckorva, QString, int, QString>("desckorva");
    names.window<descmail, QString, int, QString>("descmail");
    names.window<descpoly, QString, int, QString>("descpoly");
}

} // namespace tavelorn
