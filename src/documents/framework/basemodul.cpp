#include "documents/framework/basemodul.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

void callHook(const QString& setting, const Unit& unit, const QString& name) {
    if (const QString function = IsprisText(setting, placeOf(unit)); !function.trimmed().isEmpty())
        registry().call(function.trimmed(), {name});
}

} // namespace

basemodul::basemodul(const QString& name, const QString& module, const QString& unit, Live<QString> caption)
    : mainform(caption.get().isEmpty() ? Live<QString>([this] { return captionText(); }) : std::move(caption),
               name),
      Modul(upper(module)), Jednno(unit.trimmed().isEmpty() ? session().currentUnit(Modul) : unit) {}

QString basemodul::wdno() const {
    return zeroPadded(std::max(unit_->row()[syjedn::wdno], 1), 2);
}

bool basemodul::init() {
    if (Ispris("UDRZDATUM", {.module = "SY"}))
        session().gdatum = Clock::today();
    Database& firm = session().firm();
    if (!Cursor(openTable(symods::table, "kod")).seek(Modul))
        return Chyba("SYSTEM", 2), false;
    unit_ = Unit::find(firm, Modul, Jednno);
    if (!unit_)
        return Chyba("SYSTEM", 4), false;
    setjedn();
    if (!unit_->moduleRow()[symods::soubor].trimmed().isEmpty()) {
        callHook("INITMODUL", *unit_, publicName());
        headers_.emplace(openHeaders(*unit_));
        if (const QString order = unit_->moduleRow()[symods::primin].trimmed(); !order.isEmpty())
            headers_->orderBy(order);
    }
    if (const int colour = unit_->row()[syjedn::barvaokna]; colour != 0)
        setBackground(Color::fromNumber(colour));
    return initmodul();
}

void basemodul::setjedn() {
    makeCurrent(*unit_);
    session().gwdno = wdno();
}

QString basemodul::captionText() const {
    if (!unit_)
        return Modul;
    return unit_->module() + " - " + unit_->moduleRow()[symods::jmeno].trimmed() + " : " + unit_->number() +
           u' ' + unit_->row()[syjedn::nazev].trimmed();
}

void basemodul::whenActivated(bool firstTime) {
    if (unit_)
        setjedn();
    activated(firstTime);
}

void basemodul::whenClosed() {
    destrmodul();
    headers_.reset();
    if (unit_)
        callHook("DESTMODUL", *unit_, publicName());
}

} // namespace tavelorn
