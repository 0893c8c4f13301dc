#pragma once

#include "platform/values/record.h"

namespace tavelorn {

class StateActions;
class Unit;

/// What a state moves the serviced device to: the last repair and the next one due, the seal and the counter.
enum class DeviceUpdate {
    Service,    ///< LDAT = PHDAT and NDAT = PHDAT + PERIOD, whatever they were
    RepairSeal, ///< LDAT = PHDAT and CISLOPEC = PORIDENT, unless the device was serviced later
    Counter,    ///< POCITADLO = VYPNO and DATPOC = PHDAT, for a reading that is there and newer
};

/// Writes the service document's facts into its device, in the device list that the document's unit reads
/// (CISLMODUL and CISLJEDN). A list that is not there, a device it lacks, or a document without a repair
/// date leaves the device alone.
void updateDevice(const Unit& unit, const Record& header, DeviceUpdate update);

/// The actions on the serviced device and on a service document's end: STNAPLNLDAT, STAKTPOC, STUKONCIDOKL,
/// STKONTRZODP and STEXPORT.
void registerDeviceActions(StateActions& actions);

} // namespace tavelorn
