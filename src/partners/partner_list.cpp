/*
 * Lists the partners of one partner unit, filters them from a search panel, and opens or retires
 * them. The unit, obno, is worked out from the caller's filter in the constructor, and the query,
 * the start code, the card class and the name of a new card's window depend on it. condition()
 * joins the panel's fields with the caller's filter, and a change in the panel reruns the query.
 * Opening a partner hands its edit lock on to the card, whereas retiring one copies its row to the
 * register before deleting it.
 */
#include "partners/partner_list.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/look_ups/value_lists.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/registers/partner_register.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/registry.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace tavelorn {
namespace {

const QString unitMark = "JEDNNO+KOD=";

QString cardClassOf(const QString& unit) {
    Cursor units = openTable(syjedn::table, "jednno");
    // A unit whose WDNO is 3 gets obdoklad03 when that class exists, otherwise obdoklad01; an
    // unknown unit or a WDNO below 1 counts as 1.
    const int layout = units.seek("OB", unit) ? std::max(units[syjedn::wdno], 1) : 1;
    const QString variant = "obdoklad" + zeroPadded(layout, 2);
    return FINDCLASS(variant) ? variant : QString("obdoklad01");
}

} // namespace

PartnerList::PartnerList(const ListCall& given) : sycisl(given) {
    obno = unitOfFilter();
    // An editor class that is not found falls back to the first of its family: obdoklad07 becomes
    // obdoklad01.
    if (call.editor.isEmpty())
        call.editor = "obdoklad01";
    else if (!FINDCLASS(call.editor))
        call.editor = call.editor.left(call.editor.size() - 2) + "01";
    // The start code is looked up within the unit, and fills the code box instead.
    const QString start = call.start.is(ValueType::Text) ? call.start.text().trimmed() : QString();
    bykodu = !start.isEmpty();
    kod = start;
    // The start value now lives in kod, so it is cleared here to keep the base list from applying
    // it too.
    call.start = Value();
    call.prefix.clear();
    property("obno", obno);
    method("genfiltr", [this] { nastavsql(); });
}

QString PartnerList::unitOfFilter() {
    const QString filter = call.filter;
    callerFilter_ = Formula(filter);
    const int mark = filter.indexOf(unitMark, 0, Qt::CaseInsensitive);
    if (mark < 0)
        return session().gobakt;
    // A quoted key yields the two characters after the quote: "01ABC" gives 01.
    const QString rest = filter.mid(mark + unitMark.size()).trimmed();
    if (rest.startsWith(u'"') || rest.startsWith(u'\''))
        return rest.mid(1, 2);
    // Otherwise a formula names the unit; it ends at a blank after some text, at a junction or an operator.
    int end = 0;
    // With myUnit .AND. ODBERATEL the scan stops at the blank, with myUnit.AND.ODBERATEL at the
    // dot; both leave myUnit.
    while (end < rest.size()) {
        const QChar c = rest[end];
        if (QString("+-*/%").contains(c) || (c == u' ' && end > 0) ||
            rest.mid(end).startsWith(".AND.", Qt::CaseInsensitive) ||
            rest.mid(end).startsWith(".OR.", Qt::CaseInsensitive))
            break;
        ++end;
    }
    const QString expression = rest.left(end).trimmed();
    const Value unit = Formula(expression).evaluate();
    static const QRegularExpression plainName("^[A-Za-z_][A-Za-z0-9_]*$");
    // A plain name that is no column of the table is a variable, so its present value is bound to
    // the caller's filter; a column name is left to be read from the row.
    if (plainName.match(expression).hasMatch() && !table().has(expression))
        callerFilter_ = callerFilter_.with(expression, unit);
    const QString text = unit.isEmpty() ? QString() : unit.text().trimmed();
    return text.isEmpty() ? session().gobakt : text.left(2);
}

void PartnerList::presetRole() {
    if (!isPickList())
        return;
    const auto caller = Window::named(call.target.section(u'.', 0, 0));
    if (!caller || !caller->record().has("SKSTR"))
        return;
    Cursor modules = openTable(symods::table, "kod");
    // Without ISSKLAD on the session's module no role is preset. With it, a true SKSTR in the
    // calling window ticks dodavatel and a false one odberatel.
    if (!modules.seek(session().gmodul) || !modules[symods::issklad])
        return;
    (caller->record().value("SKSTR").as<bool>() ? dodavatel : odberatel) = true;
}

// The look

Layout PartnerList::layout() {
    const Layout base = sycisl::layout();
    base["vloz"].setCaption("\\<Nový partner");
    base["edituj"].setCaption("\\<Partner");
    // The cards come in a later version; until then their buttons would only say so.
    base["vloz"].setVisible(allows("INS") && registry().hasClass(call.editor));
    base["edituj"].setVisible((allows("EDIT") || allows("LOOK")) && registry().hasClass(cardClassOf(obno)));
    return base;
}

Layout PartnerList::searchBar() {
    const auto rerun = [this] { nastavsql(); };
    return Row{"Vybrat dle",
               field("bykodu", bykodu).caption("\\<kód partnera").changed(rerun),
               field("kod", kod).length(10).upper().enabled([this] { return bykodu; }).changed(rerun),
               field("byico", byico).caption("\\<IČO partnera").changed(rerun),
               field("ico", ico).length(10).enabled([this] { return byico; }).changed(rerun),
               field("odberatel", odberatel).caption("Od\\<běratel").changed(rerun),
               field("dodavatel", dodavatel).caption("\\<Dodavatel").changed(rerun),
               Row{"název", field("nazev", nazev).length(30).changed(rerun)}.visible(
                   Ispris("DLENAZVU", {.module = "OB", .list = "PRTN"})),
               spacer()};
}

Formula PartnerList::condition() const {
    // Typed values are bound as parameters, not spliced into the text, so a quote in a name cannot
    // break the formula. The name is compared in upper case on both sides: "nov" finds "Novák".
    QString text = "JEDNNO == reg_jednotka";
    if (bykodu && !kod.trimmed().isEmpty())
        text += " .AND. KOD = reg_kod";
    if (byico && !ico.trimmed().isEmpty())
        text += " .AND. ICO = reg_ico";
    if (odberatel)
        text += " .AND. ODBERATEL";
    if (dodavatel)
        text += " .AND. DODAVATEL";
    if (!nazev.trimmed().isEmpty())
        text += " .AND. reg_nazev $ UPPER(NAZEV)";
    const Formula panel = Formula(text)
                              .with("reg_jednotka", obno)
                              .with("reg_kod", kod.trimmed())
                              .with("reg_ico", ico.trimmed())
                              .with("reg_nazev", upper(nazev.trimmed()));
    // Both conditions must hold, so the panel can narrow the caller's filter but not widen it.
    return bothOf(panel, callerFilter_);
}

bool PartnerList::init() {
    // The role and the start code are settled before the base init, which comes last.
    presetRole();
    if (bykodu) {
        // The code box starts from the nearest code that the unit has.
        Cursor keys = table().openAgain("partner");
        const QString start = obno + kod;
        // When the start lies past the last key there is no following one to take, so the last key
        // is used.
        if (keys.seekNearest(Prefix{start}); !keys.found() && keys.atEnd())
            keys.bottom();
        const QString found = keys.found() ? start : RetKey(start, keys, keys.key()->formula()).trimmed();
        // The key begins with the two characters of the unit, so 01ABC leaves ABC for the code
        // box.
        kod = found.mid(2);
    }
    return sycisl::init();
}

void PartnerList::whenActivated(bool firstTime) {
    sycisl::whenActivated(firstTime);
    // The base makes the set number of the partner table current for OB, which is a document set and not a
    // partner unit: what is done from the list works in the list's own partner unit.
    session().gobakt = obno;
}

// The buttons

void PartnerList::vloz() {
    polozky().setFocus();
    if (!VObj({list().code(), "VLOZ", "T"}))
        return;
    if (call.editor.isEmpty()) {
        Chyba("SYSTEM", 10);
        return;
    }
    // A partner card takes the layout of its unit, as it does when an existing partner is opened.
    const bool card = call.editor.startsWith("obdoklad", Qt::CaseInsensitive);
    showNamedWindow("N_OB" + obno, card ? cardClassOf(obno) : call.editor,
                    {"OB", obno, 0, 0, 0, 0, 0, publicName()});
}

void PartnerList::dokledit() {
    Cursor& partner = table();
    const QString key = partner.record().padded(obprtn::jednno) + partner.record().padded(obprtn::kod);
    const QString name = partnerWindowName(key);
    // A card already open for this partner is brought forward, and no second lock is tried.
    if (const auto open = Window::named(name)) {
        open->show();
        return;
    }
    Cursor row = partner.clone();
    const bool locked = Ispris("EDIT", {"OB"}) && ZamkniD(row);
    // Until the card has opened, leaving this method gives the lock back, even through an
    // exception. Once it is open, dismissing the guard leaves the lock to the card, which releases
    // it as it closes.
    auto unlock = qScopeGuard([&] {
        if (locked)
            guarded([&] { OdemkniD(row); });
    });
    if (showNamedWindow(name, cardClassOf(obno), {"OB", obno, 0, key, !locked, false, false, publicName()}))
        unlock.dismiss();
}

/// A partner that no document of the set names moves to the installation's register of retired partners.
void PartnerList::zrus() {
    polozky().setFocus();
    Cursor retired = retiredPartners();
    if (!findRow(7))
        return;
    const Record partner = table().record();
    if (list().unit().open(sypohb::table, "partner").seek(partner[obprtn::kod])) {
        Chyba("SYSTEM", 124);
        return;
    }
    if (!Chyba("SYSTEM", 14))
        return;
    retired.insert(partner);
    Cursor doomed = table().clone();
    {
        GuardedTransaction transaction(doomed.database());
        // The row is read again because it may have been deleted elsewhere while the question was
        // open.
        doomed.refresh();
        if (!doomed.isDeleted())
            MainDele(doomed);
        transaction.commit();
    }
    Cursor following = rows.clone();
    following.next();
    showRow(following.atEnd() ? 0 : following.recordNumber());
}

} // namespace tavelorn
