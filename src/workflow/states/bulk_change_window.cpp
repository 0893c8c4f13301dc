/*
 * Lets the user tick criteria for documents and opens a chooser with those that match. zmenit
 * turns the form into a test through vratforpodm, has makeWorkList collect the headers that pass
 * it, and hands the list to a detail window named "vyber". The methods selpol, selall and selno
 * are passed on to that window. init must have found a unit with states before anything else here
 * works.
 */
#include "workflow/states/bulk_change_window.h"

#include "core/messages.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/values/text.h"
#include "ui/combos/code_combos.h"
#include "workflow/states/bulk_change.h"
#include "workflow/states/document_chooser.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

constexpr int nothingChosen = 9; ///< SYSEST 9

/// From … to, either end left out: with both, between the smaller and the larger.
template <class T>
bool inRange(const T& value, const std::optional<T>& from, const std::optional<T>& to) {
    if (from && to)
        return std::min(*from, *to) <= value && value <= std::max(*from, *to);
    return (!from || *from <= value) && (!to || value <= *to);
}

// Turns a form value into a bound; a field that is unticked or empty gives none, and inRange
// leaves that end open.
template <class T>
std::optional<T> given(const T& value, bool isGiven) {
    return isGiven ? std::optional<T>(value) : std::nullopt;
}

} // namespace

// Module and unit are read from the session once, here, so a later change of the current unit does
// not alter an open window.
zmenstavy::zmenstavy(const QString& name, const QString& actionType)
    : mainform("Hromadná změna stavu", name), modul(session().gmodul),
      jednno(session().currentUnit(session().gmodul)), TypAkce(actionType.trimmed().toUpper()) {
    property("modul", const_cast<QString&>(modul));
    property("jednno", const_cast<QString&>(jednno));
    property("TypAkce", const_cast<QString&>(TypAkce));
    method("vratforpodm", [this] { (void)vratforpodm(); });
    method("zmenit", [this] { zmenit(); });
    // The chooser is looked up by name at each call; while none is open, the call does nothing.
    method("selpol", [this] {
        if (auto chooser = detail<vyberdokl>("vyber"))
            chooser->selpol();
    });
    method("selall", [this] {
        if (auto chooser = detail<vyberdokl>("vyber"))
            chooser->selall();
    });
    method("selno", [this] {
        if (auto chooser = detail<vyberdokl>("vyber"))
            chooser->selno();
    });
    // Must stay equal to the prefix that vratforpodm compares with, or untouched fields would
    // count as bounds.
    odid = doid = modul + jednno;
}

bool zmenstavy::init() {
    unit_ = Unit::find(session().firm(), modul, jednno);
    // layout and zmenit use unit_ without a check, which holds only because a missing unit is
    // refused here.
    return unit_ && hasStates(*unit_);
}

void zmenstavy::whenActivated(bool /*firstTime*/) {
    // Coming back to this window shows an open chooser again.
    if (const auto chooser = detail<vyberdokl>("vyber"))
        chooser->show();
}

Layout zmenstavy::layout() {
    // A tick refreshes the window, so that the fields beside it are enabled or disabled at once.
    const auto group = [this](const QString& name, const QString& caption, bool& ticked) -> CheckBox& {
        return field(name, ticked).caption(caption).changed([this] { refresh(); });
    };
    // Keeps a reference to the window's own flag, so the test sees the present tick and not the
    // one at the time of layout.
    const auto when = [](bool& ticked) { return [&ticked] { return ticked; }; };
    // Each criterion is ticked where a label would stand; the first fields of all, and the second ones of
    // the ranges after their "do", are aligned.
    return Column{
        label("Zpracovat doklady").bold(),
        Form{
            {group("poid", "\\<ID dokladu od", poId),
             field("odid", odid).length(12).upper().enabled(when(poId)), "do",
             Row{field("doid", doid).length(12).upper().enabled(when(poId)), spacer()}},
            {group("pocisle", "Čísl\\<o dokladu od", poCisle),
             field("odcisla", odcisla).length(8).enabled(when(poCisle)), "do",
             Row{field("docisla", docisla).length(8).enabled(when(poCisle)), spacer()}},
            {group("podatu", "\\<Datum zadání", poDatu), field("oddata", oddata).enabled(when(poDatu)), "do",
             Row{field("dodata", dodata).enabled(when(poDatu)), spacer()}},
            {group("postavu", "\\<Aktuální stav", poStavu),
             Row{field<maincombo>("aktstav", aktstav)
                     .from([this] { return openStates(*unit_, "PORADI"); },
                           {state_definition::stav, state_definition::popis, state_definition::poradi})
                     .toolTip("Stav následující po ukončení tohoto stavu")
                     .width(15)
                     .enabled(when(poStavu)),
                 spacer()}},
            {group("popartnerovi", "\\<Partner", poPartnerovi),
             Row{field("prkod", prkod).length(16).upper().enabled(when(poPartnerovi)), spacer()}},
            {group("povcisle", "\\<S/N", poVcisle),
             Row{field("vcislo", vcislo).length(32).enabled(when(poVcisle)), spacer()}},
        },
        Buttons{spacer(), button("zmenit", "Z\\<měnit", [this] { zmenit(); }).asDefault(),
                closeButton("konec", "S\\<končit").asCancel()},
    };
}

// The criteria are read now and captured by value, so later edits in the form do not alter a test
// already handed out.
std::function<bool(const Record& header)> zmenstavy::vratforpodm() const {
    // The fields start with the module and unit, and are empty until digits are typed after them.
    const auto number = [this](const QString& text) {
        const QString typed = text.trimmed();
        // Padded to 12 because the header's number is padded too in the test below; the two are
        // compared as text.
        return typed.isEmpty() || typed == modul + jednno ? std::nullopt
                                                          : std::optional<QString>(padded(typed, 12));
    };
    const std::optional<QString> fromId = poId ? number(odid) : std::nullopt;
    const std::optional<QString> toId = poId ? number(doid) : std::nullopt;
    // 0 stands for an empty field. With 50 and 20 typed, numbers 20 to 50 pass; with 50 in the
    // second field only, those up to 50.
    const std::optional<Decimal> fromNumber = given(Decimal(odcisla), poCisle && odcisla != 0);
    const std::optional<Decimal> toNumber = given(Decimal(docisla), poCisle && docisla != 0);
    const std::optional<Date> fromDate = given(oddata, poDatu && !oddata.isEmpty());
    const std::optional<Date> toDate = given(dodata, poDatu && !dodata.isEmpty());
    // An unticked criterion becomes an empty text, which the test below lets through, even when
    // its field still holds a value.
    const QString state = poStavu ? aktstav.trimmed() : QString();
    const QString partner = poPartnerovi ? prkod.trimmed() : QString();
    const QString serial = poVcisle ? vcislo.trimmed() : QString();
    return [=](const Record& header) {
        // All criteria must hold together. The state has to match exactly, while partner and
        // serial number match from their start. The partner text is compared with the padded prkod
        // followed by prno, so a short entry takes in all partners whose code begins with it, and
        // a full-width one can go on into prno.
        return inRange(header.padded(sypohb::doklad), fromId, toId) &&
               inRange(header[sypohb::cislodokl], fromNumber, toNumber) &&
               inRange(header[sypohb::vystdat], fromDate, toDate) &&
               (state.isEmpty() || header[sypohb::stav] == state) &&
               (partner.isEmpty() ||
                (header.padded(sypohb::prkod) + header[sypohb::prno]).startsWith(partner)) &&
               (serial.isEmpty() || header[sypohb::vcislo].startsWith(serial));
    };
}

void zmenstavy::zmenit() {
    // The earlier chooser goes first, as its successor takes the same name. It is closed even when
    // the new criteria then choose nothing.
    if (const auto earlier = detail<vyberdokl>("vyber"))
        earlier->close();
    Cursor list = makeWorkList(*unit_, vratforpodm());
    // makeWorkList leaves the list on its first row, so being at the end here means that no header
    // passed.
    if (list.atEnd()) {
        Chyba("SYSEST", nothingChosen);
        return;
    }
    // The list is moved into the chooser and must not be used here afterwards.
    if (const auto chooser = createDetail<vyberdokl>("vyber", *unit_, TypAkce, std::move(list)))
        chooser->show();
}

} // namespace tavelorn
