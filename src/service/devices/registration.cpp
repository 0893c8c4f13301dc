/*
 * Ties the names under which the service lists, details and editors are asked for to the classes
 * that implement them.
 */
#include "service/devices/registration.h"

#include "codelists/details/detpol.h"
#include "platform/formula/registry.h"
#include "service/devices/competitor_editor.h"
#include "service/devices/device_details.h"
#include "service/devices/device_editor.h"
#include "service/devices/device_list.h"
#include "service/devices/state_editor.h"

namespace tavelorn {

void registerServiceDevices(Registry& names) {
    // The list is known by the name szcisl, which differs from its class name; the names below
    // equal theirs.
    registerList<DeviceList>(names, "szcisl");
    registerEditor<szcied>(names, "szcied");
    registerDetail<szkompdet>(names, "szkompdet");
    registerDetail<szcenydet>(names, "szcenydet");
    registerEditor<szkonked>(names, "szkonked");
    registerEditor<szkcied>(names, "szkcied");
    registerEditor<szsted>(names, "szsted");
}

} // namespace tavelorn
