// The page "Zařízení" of the extended partner overview: the devices serviced for the partner and the
// competitors' equipment found at it.

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "field_service/overviews/extended_overview.h"
#include "handles/obprtn.h"
#include "handles/szcisl.h"
#include "handles/szkonk.h"
#include "partners/competitor_detail.h"
#include "partners/overview_parts.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/values/czech.h"
#include "service/devices/device_editor.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {
namespace {

/// The devices' rights and settings are those of the register of service unit 01, which holds them.
const RightPlace deviceRegister{.module = "SZ", .list = "CISL", .unit = "01"};

constexpr auto deviceEditorName = "PszciedOBJ";

} // namespace

Layout obprtnkelm1::devicesPage() {
    maingrid& devices = listGrid("seznam", {"SZ", "CISL"}).hlklic("");
    devices.over(devices_).lines(4);
    maingrid& competitors = listGrid("konkur", {"SZ", "KONK"}).hlklic("");
    competitors.over(competitors_).lines(3);
    lowerGrids_.push_back(&devices);
    lowerGrids_.push_back(&competitors);
    const auto may = [](const char* right) { return [right] { return Ispris(right, deviceRegister); }; };
    return Page{
        "Zařízení",
        label("Servisovaná zařízení"),
        Layout(devices).stretch(2),
        Buttons{
            button("Command1", "Přidat", [this] { addDevice(); }).icon("list-add").visible(may("INS")),
            button("Command2", "Upravit", [this] { editDevice(); })
                .icon("document-edit")
                .visible(may("EDIT")),
            button("Command3", "Zrušit", [this] { cancelDevice(); }).icon("list-remove").visible(may("DEL")),
            button("Command4", "Vyřadit", [this] { retireDevice(); }).visible(may("DEL")), spacer()},
        label("Konkurence u partnera"),
        Layout(competitors).stretch(1),
        Buttons{button("plus", "Přidat", [this] { addCompetitor(); }).icon("list-add"),
                button("edit", "Upravit", [this] { editCompetitor(); }).icon("document-edit"),
                button("del", "Zrušit", [this] { cancelCompetitor(); }).icon("list-remove"), spacer()}}
        .named("szcisl");
}

// The competitors

void obprtnkelm1::addCompetitor() {
    Record partner;
    if (!chosenPartner(partner))
        return;
    control<maingrid>("info.szcisl.konkur").setFocus();
    if (const auto open = detail("detail"))
        open->close();
    record() = partner;
    const auto editor = createDetail<szkonkdet>("detail", DetailCall{konk_.twin(), true});
    editor->stampChange();
    editor->show();
}

void obprtnkelm1::editCompetitor() {
    Cursor row = konk_.openAgain("nrrec");
    if (!findListed(competitors_, row))
        return;
    Cursor partner = prtn_.openAgain("partner");
    if (partner.seek(row[szkonk::prno], row[szkonk::prkod]))
        record() = partner.record();
    control<maingrid>("info.szcisl.konkur").setFocus();
    if (const auto open = detail("detail"))
        open->close();
    const auto editor = createDetail<szkonkdet>("detail", DetailCall{std::move(row), false});
    editor->stampChange();
    editor->show();
}

void obprtnkelm1::cancelCompetitor() { cancelListed(konk_, competitors_); }

// The devices, in the one device editor of the window

void obprtnkelm1::openDeviceEditor(Cursor row, bool isNew, bool readOnly) {
    session().gmodul = "SZ";
    session().setCurrentUnit("SZ", "01");
    const auto editor = Window::create<szcied>(
        EditorCall{.name = deviceEditorName, .table = std::move(row), .isNew = isNew, .readOnly = readOnly});
    if (isNew)
        // Registered under the partner's own code, even where its devices are kept under its group code.
        editor->record().set(szcisl::prno, aktprno).set(szcisl::prkod, aktprkod);
    editor->show();
}

void obprtnkelm1::addDevice() {
    Record partner;
    if (!chosenPartner(partner))
        return;
    control<maingrid>("info.szcisl.seznam").setFocus();
    if (const auto open = detail("detail"))
        open->close();
    record() = partner;
    if (const auto open = Window::named(deviceEditorName)) {
        open->show();
        return;
    }
    openDeviceEditor(cisl_.openAgain("vcislo"), true, false);
}

void obprtnkelm1::editDevice() {
    Cursor row = cisl_.openAgain("nrrec");
    if (!findListed(devices_, row))
        return;
    control<maingrid>("info.szcisl.seznam").setFocus();
    if (const auto open = Window::named(deviceEditorName)) {
        open->show();
        return;
    }
    // The right comes first: a mark taken for a user who may not edit would never be given back.
    const bool locked = Ispris("EDIT", deviceRegister) && ZamkniD(row);
    openDeviceEditor(std::move(row), false, !locked);
}

void obprtnkelm1::cancelDevice() { cancelListed(cisl_, devices_); }

/// The device leaves the partner: it is kept under "VYRAZENO", with the partner it was at in its category and
/// the day in front of its comment.
void obprtnkelm1::retireDevice() {
    Cursor row = cisl_.openAgain("nrrec");
    if (!findListed(devices_, row))
        return;
    const QString own = IsprisText("VYRAZFCE", deviceRegister).trimmed();
    if (!own.isEmpty()) {
        registry().call(own, {row[szcisl::vcislo]});
    } else {
        const Answer answer = prompter().ask({.text = "Opravdu chcete zařízení vyřadit?",
                                              .title = "Dotaz",
                                              .icon = MessageIcon::Question,
                                              .buttons = {Answer::Ok, Answer::Cancel},
                                              .defaultButton = Answer::Cancel});
        if (answer != Answer::Ok)
            return;
        const QString comment = "Vyřazeno dne " + czech::date(session().gdatum) + " " + row[szcisl::koment];
        row.update({{szcisl::ckat, row[szcisl::prkod]},
                    {szcisl::prkod, "VYRAZENO"},
                    {szcisl::koment, comment.left(row.record().padded(szcisl::koment).size())}});
    }
    restrictLists();
}

} // namespace tavelorn
