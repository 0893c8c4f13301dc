#include "workflow/actions/service/device_actions.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/fields/header/numbers.h"
#include "handles/state_definition.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/files/paths.h"

#include <QDate>
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"


namespace tavelorn {
namespace {

/// The responsible person's export folder; none when the firm has no such user.
std::optional<QString> exportFolderOf(const QString& person) {
    Cursor users = openTable(sylusk::table, "jmeno");
    if (!users.seek(person.left(15), session().gfino))
        return std::nullopt;
    const QString own = QString(users[sylusk::pathexp]).trimmed();
    return asFolder(own.isEmpty() ? startFolder() : own);
}

/// The day's exchange file of the person: their folder, the date of today as YYMMDD, ".EXP".
QString dailyFile(const QString& folder) {
    return folder + QDate::currentDate().toString("yyMMdd") + ".EXP";
}

/// Refuses the state with STAVY 32, naming no responsible person.
Value noResponsible() {
    Chyba("STAVY", 32);
    return false;
}

} // namespace

void updateDevice(const Unit& unit, const Record& header, DeviceUpdate update) {
    // A document without a repair date says nothing of when the device was serviced, and must not wipe the
    // date that the device has.
    const Date repaired = header[sypohb::phdat];
    if (repaired.isEmpty())
        return;
    const auto [stem, set] = deviceList(unit);
    Database& firm = unit.firm();
    if (set.isEmpty() || !firm.has(stem + set))
        return;
    Cursor devices = firm.open(stem + set, "vcislo");
    if (!devices.seek(header[sypohb::vcislo]))
        return;
    switch (update) {
    case DeviceUpdate::Service:
        devices.update({{szcisl::ldat, repaired}, {szcisl::ndat, repaired + int(devices[szcisl::period].toInt())}});
        break;
    case DeviceUpdate::RepairSeal:
        if (Date(devices[szcisl::ldat]) <= repaired)
            devices.update({{szcisl::ldat, repaired}, {szcisl::cislopec, header[sypohb::porident]}});
        break;
    case DeviceUpdate::Counter:
        if (!header[sypohb::vypno].isZero() && repaired > devices[szcisl::datpoc])
            devices.update({{szcisl::pocitadlo, header[sypohb::vypno]}, {szcisl::datpoc, repaired}});
        break;
    }
}

void registerDeviceActions(StateActions& actions) {
    const std::pair<const char*, DeviceUpdate> updates[]{{"STNAPLNLDAT", DeviceUpdate::Service},
                                                         {"STAKTPOC", DeviceUpdate::Counter}};
    for (const auto& [name, update] : updates) {
        actions.add(name, Gate::Finished, [update](StateActionCall& call) {
            return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
                updateDevice(document.unit, document.header, update);
                return Value(true);
            });
        });
    }
    // Inside a state change the document reaches the last state, which is what marks it finished there and
    // stops the walk; a new document's first state marks its header itself.
    actions.add("STUKONCIDOKL", Gate::Finished, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            if (RunningChange* change = call.change) {
                change->pstav.set(state_definition::poradi, change->plporadi);
                change->nstav.set(state_definition::poradi, change->plporadi);
                return Value(true);
            }
            Cursor headers = document.unit.open(sypohb::table, "doklad");
            if (headers.seek(call.document))
                headers.update({{sypohb::ukonceno, true}});
            return Value(true);
        });
    });
    actions.add("STKONTRZODP", Gate::Finished, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            return QString(document.header[sypohb::zodpoved]).trimmed().isEmpty() ? noResponsible() : Value(true);
        });
    });
    // The document is added to the responsible person's file of the day, without the checksum line, so
    // that the day's documents follow one another in one file.
    actions.add("STEXPORT", Gate::Finished, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            const QString person = QString(document.header[sypohb::zodpoved]).trimmed();
            if (person.isEmpty())
                return noResponsible();
            const std::optional<QString> folder = exportFolderOf(person);
            if (!folder)
                return noResponsible();
            registry().call("EXPORT", {call.document.text(), dailyFile(*folder), 1});
            return Value(true);
        });
    });
}

} // namespace tavelorn
