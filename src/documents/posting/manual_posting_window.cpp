/*
 * Lets a user post journal lines by hand against one document, remove them again and step on to
 * the next document that doesn't balance. The document number in aktdokl ties the parts together:
 * it keys the header search, the lock and the range of lines in the grid. nulujkont() reads the
 * header afresh and proposes a line for the rest still open, kontuj() checks and stores that line,
 * and zrus() cancels a chosen one. After either, the proposal is rebuilt and the grid reloaded.
 * jencist records whether the window has a lock to give back, so a change of document must unlock
 * the old number before aktdokl is replaced.
 */
#include "documents/posting/manual_posting_window.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/posting/conversions.h"
#include "documents/saving/item_kind.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/formula/registry.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/captions.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

/// Each is the message of that number in the group UCKONT.
enum class Finding {
    // Values left out count on from the one before: ProjectRequired is 5, NoAccount 11 and
    // NoVatBase 31. A new entry placed between them would shift the message numbers that follow.
    CentreRequired = 4,
    ProjectRequired,
    OpenItemRequired,
    AccountClosed = 10,
    NoAccount,
    ConfirmRemoval = 15,
    NothingUnbalanced = 17,
    NoAmount = 23,
    NoVatCode = 30,
    NoVatBase,
    NoRegistration,
    NoFuelQuantity,
};

// Passes on the answer to the message, so the same call serves for plain notices, whose result is
// dropped, and for questions such as ConfirmRemoval, where false stops the action.
bool tell(Finding finding) {
    return Chyba("UCKONT", int(finding));
}

constexpr Color manualLineColour{0, 0, 0};
constexpr Color otherLineColour{0, 0, 255};

} // namespace

// A blank indoklad sets hledatdalsi: the window then picks its own document in initmodul() and
// offers the step to the next one.
uckont01::uckont01(QString inname, QString inmodul, QString injednno, QString /*inali*/, QString indoklad,
                   bool incist, QString inzaklad)
    : basemodul(inname, inmodul, injednno), aktdokl(indoklad.trimmed()), jencist(incist),
      hledatdalsi(indoklad.trimmed().isEmpty()), zaklad(std::move(inzaklad)) {
    // The layout, which comes before init(), shows the journal.
    lines_ = hasUnit() ? unit().open(uckohb::table, "doklad") : openTable(uckohb::table, "doklad");
    // When no document was passed in, this range stands on a blank number until initdoklad() sets
    // it again.
    lines_->setRange({padded(aktdokl.text(), 12)});
    property({"aktdokl", [this] { return aktdokl.text(); }, nullptr});
    property("helpcontextid", helpTopic);
    property("dokldata", record());
    method("nulujkont", [this] { nulujkont(); });
    method("nastavsql", [this] { nastavsql(); });
}

QString uckont01::captionText() const {
    return "Účtování dokladu : " + aktdokl.text();
}

bool uckont01::initmodul() {
    if (!hasHeaders())
        return Chyba("SYMODS", 1), false;
    Cursor modules = openTable(symods::table, "kod");
    // The help number is padded to two digits before the suffix: a helpid of 7 gives "073000", and
    // a missing "UC" row gives "003000".
    helpTopic = zeroPadded(modules.seek("UC") ? modules[symods::helpid] : 0, 2) + "3000";
    // This must run before the seek below, since it is what fills aktdokl when no document was
    // passed in.
    if (hledatdalsi && !findFirstUnbalanced(false))
        return tell(Finding::NothingUnbalanced), false;
    if (!headers().seek(aktdokl))
        return Chyba("SYMODS", 1), false;
    // Only a document found here is locked here. For one passed in, the caller's incist stands.
    if (hledatdalsi)
        lockCurrent();
    shell::call("", "pridejdohistorie", {aktdokl.text()});
    initdoklad();
    return true;
}

// Walks the headers of this unit and stops at the first with a nonzero nevyrov, of either sign. On
// success aktdokl holds the number found; on failure it keeps its old value.
bool uckont01::findFirstUnbalanced(bool afterCurrent) {
    Cursor& rows = headers();
    const QString unitPrefix = Modul + Jednno;
    if (!afterCurrent) {
        rows.seekNearest(Prefix{unitPrefix});
    } else if (rows.seek(aktdokl)) {
        // Without this step a current document that is still unbalanced would be found again.
        rows.next();
    } else {
        // The current header is gone, so the search goes on from the place its number would have.
        rows.seekNearest(Prefix{aktdokl.text()});
    }
    for (; !rows.atEnd() && rows[sypohb::doklad].text().startsWith(unitPrefix); rows.next()) {
        if (!rows[sypohb::nevyrov].isZero()) {
            aktdokl = rows[sypohb::doklad];
            return true;
        }
    }
    return false;
}

void uckont01::lockCurrent() {
    // A missing header and a refused lock both leave jencist true, so unlockCurrent() won't
    // release a lock that was not obtained.
    jencist = !(headers().seek(aktdokl) && ZamkniD(headers(), CountEdit::Yes));
}

void uckont01::unlockCurrent() {
    if (!jencist && !aktdokl.isEmpty() && headers().seek(aktdokl))
        OdemkniD(headers());
    // Makes a second call harmless: when dalsi() finds nothing it has already unlocked, and the
    // close that follows comes through destrmodul() to here again.
    jencist = true;
}

// Uses a cursor of its own, so the position of headers() is not disturbed. A missing header gives
// an empty record.
Record uckont01::currentHeader() const {
    Cursor rows = openHeaders(unit());
    return rows.seek(aktdokl) ? rows.record() : Record();
}

bool uckont01::debit() const {
    return record()[uckohb::ucstr];
}

void uckont01::initdoklad() {
    umena = unit().homeCurrency();
    // Must come before the grid is chosen, because it fills pohbdata, whose currency decides
    // between layout "02" for the home currency and "03" for another.
    nulujkont();
    lines_->setRange({padded(aktdokl.text(), 12)});
    if (grid_)
        grid_->showing({"UC", "KOHB", pohbdata[sypohb::mena] == umena ? "02" : "03"});
    refresh();
}

void uckont01::nastavsql() {
    lines_->setRange({padded(aktdokl.text(), 12)});
    if (grid_)
        grid_->reload();
}

// Builds the line that would settle the document and resets the entry fields to match it. Anything
// the user has typed but not posted is lost.
void uckont01::nulujkont() {
    pohbdata = currentHeader();
    Record line = lines_->newRecord();
    typm.clear();
    typdokladu.clear();
    const Record& module = unit().moduleRow();
    const bool itemsPostTheirOwn = module[symods::skltyp] == "UCHB" && !module[symods::uchlav];
    // The proposed line goes on the side opposite to the header's own. Where the module's items
    // post for themselves, skstr tells that side instead of ucstr.
    const bool side = itemsPostTheirOwn ? !pohbdata[sypohb::skstr] : !pohbdata[sypohb::ucstr];
    // The sign follows the side: a rest of 250 is proposed as 250 on the credit side, and a rest
    // of -250 as 250 on the debit side. A rest of 250 on the debit side becomes -250.
    const Decimal rest = pohbdata[sypohb::devnevyrov];
    line.set({{uckohb::doklad, aktdokl},
              {uckohb::datum, pohbdata[sypohb::phdat]},
              {uckohb::pricina, "Z"},
              {uckohb::prkod, pohbdata[sypohb::prkod]},
              {uckohb::prno, pohbdata[sypohb::prno]},
              {uckohb::dmena, pohbdata[sypohb::mena]},
              {uckohb::ucstr, side},
              {uckohb::dcastka, side ? -rest : rest}});
    // With NEPLNSTPR on, centre and project stay empty for the user to fill in.
    if (!Ispris("NEPLNSTPR", placeOf(unit())))
        line.set(
            {{uckohb::stredisko, pohbdata[sypohb::stredisko]}, {uckohb::projekt, pohbdata[sypohb::projekt]}});
    // Needs dcastka, so it can't join the first set() above.
    line.set(uckohb::castka,
             PlnUcCastky(unit(), line[uckohb::dcastka], pohbdata[sypohb::mena], pohbdata[sypohb::kurzmn],
                         side, {pohbdata[sypohb::nevyrov], pohbdata[sypohb::devnevyrov]}));
    // The finished line replaces the record before clearOpenItem() runs, as that call blanks saldo
    // in record() itself.
    record() = line;
    prkod_ = line[uckohb::prkod];
    ustrana_ = side ? 1 : 2;
    mdEnabled_ = side;
    dalEnabled_ = !side;
    mdOpen_ = dalOpen_ = true;
    mdcastka_ = side ? line[uckohb::dcastka] : Decimal(0);
    dalcastka_ = side ? Decimal(0) : line[uckohb::dcastka];
    smodul.clear();
    sjedn.clear();
    clearOpenItem();
    vatCode_.clear();
    vatBase_ = vatAmount_ = vatTotal_ = 0;
    removeEvidenceFields();
}

// The key and its captions are cleared together, so no partner or amount of an earlier open item
// stays on view beside an empty saldo.
void uckont01::clearOpenItem() {
    record().set(uckohb::saldo, {});
    scislodokl_.clear();
    openItemChosen_ = false;
    paidAmountEnabled_ = false;
    for (QString* caption :
         {&lnazev_, &lulice_, &lmesto_, &ldmena_, &ldcastka_, &lduhraz_, &ldneuhraz_, &lkurz_})
        caption->clear();
}

// The window

Layout uckont01::layout() {
    maingrid& list = listGrid("Kontace", {"UC", "KOHB", "02"}).hlklic("IDENT");
    list.over(*lines_).lines(8).rowColor([](const Record& line) -> std::optional<Color> {
        return isManualLine(line) ? manualLineColour : otherLineColour;
    });
    // Until this is set, initdoklad() and nastavsql() move only the range and leave the grid
    // alone.
    grid_ = &list;
    return Column{
        list.stretch(1),
        Row{editor(),
            Column{button("kontuj", "\\<Kontovat", [this] { kontuj(); }).icon("document-save"),
                   button("zrus", "\\<Odstranit", [this] { zrus(); })
                       .icon("edit-delete")
                       .visible(Ispris("DELKONT", {.module = "UC"})),
                   button("dalsi", "Dal\\<ší doklad", [this] { dalsi(); }).icon("go-next").visible([this] {
                       return hledatdalsi;
                   }),
                   spacer(), closeButton("konec", CB_KONEC)}},
        openItemPanel(),
    };
}

void uckont01::activated(bool /*firstTime*/) {
    setShownData(ShownData::List);
}

void uckont01::destrmodul() {
    unlockCurrent();
    if (zaklad.isEmpty())
        return;
    // The caller may have been closed meanwhile. If it is still there and has headers, it is
    // placed on aktdokl, which after dalsi() can be another document than the one it opened.
    if (const std::shared_ptr<Window> caller = Window::named<Window>(zaklad)) {
        if (auto* module = dynamic_cast<basemodul*>(caller.get()); module && module->hasHeaders())
            module->headers().seek(aktdokl);
        caller->show();
    }
}

// The buttons

void uckont01::kontuj() {
    const Record& line = record();
    Cursor accounts = unit().open(uctype::table, "ucetno");
    if (line[uckohb::ucetno].isEmpty())
        return void(tell(Finding::NoAccount));
    // A line without amounts still passes if odkazn holds a value.
    if (line[uckohb::dcastka].isZero() && line[uckohb::castka].isZero() && line[uckohb::odkazn].isZero())
        return void(tell(Finding::NoAmount));
    // The account must exist and have at least one of rmd and rdal set.
    if (!accounts.seek(line[uckohb::ucetno]) || !(accounts[uctype::rmd] || accounts[uctype::rdal])) {
        tell(Finding::AccountClosed);
        control(uckohb::ucetno).setFocus();
        return;
    }
    if (istred && line[uckohb::stredisko].isEmpty())
        return void(tell(Finding::CentreRequired));
    if (iproj && line[uckohb::projekt].isEmpty())
        return void(tell(Finding::ProjectRequired));
    if (isaldo && line[uckohb::saldo].isEmpty())
        return void(tell(Finding::OpenItemRequired));
    if (typevid == "PH") {
        if (line[uckohb::odkazc].isEmpty())
            return void(tell(Finding::NoVatCode));
        // Unlike the checks around it, this one is a question: the user may go on with a zero
        // base.
        if (line[uckohb::odkazn].isZero() && !tell(Finding::NoVatBase))
            return;
    } else if (typevid == "SP") {
        if (line[uckohb::odkazc].isEmpty())
            return void(tell(Finding::NoRegistration));
        if (line[uckohb::odkazn].isZero())
            return void(tell(Finding::NoFuelQuantity));
    }
    std::optional<AssetMovement> asset = assetMovement();
    if (asset) {
        if (const int refusal = assetRefusal(*asset, line[uckohb::dcastka]); refusal != 0)
            return void(Chyba("UCKONT", refusal));
        // Only Ok moves the end date; Cancel, the default, still posts the line but leaves the
        // date as it is.
        if (asksToMoveEnd(*asset, line[uckohb::dcastka]))
            asset->moveEnd = prompter().ask({.text = "Chcete změnit datum ukončení odpisu",
                                             .title = "Dotaz",
                                             .icon = MessageIcon::Question,
                                             .buttons = {Answer::Ok, Answer::Cancel},
                                             .defaultButton = Answer::Cancel}) == Answer::Ok;
    }
    const QString ident = ulozkont(unit(), {.line = line,
                                            .requiresOpenItem = isaldo,
                                            .openItemSide = saldoucstr,
                                            .evidence = typevid,
                                            .vatCode = vatCode_,
                                            .vatAmount = vatAmount_,
                                            .asset = asset});
    if (!ident.isEmpty()) {
        // A procedure named in the settings runs only after a line was stored, and before the
        // entry is reset, so it still finds the posted values in the record.
        if (const QString procedure = IsprisText("POKONTACI", placeOf(unit())).trimmed();
            !procedure.isEmpty())
            registry().call(procedure, {publicName()});
    }
    nulujkont();
    nastavsql();
    control(uckohb::ucetno).setFocus();
}

void uckont01::zrus() {
    // The line that the user chose, even where another login's write has taken it from the grid since and
    // the grid has come to stand on another.
    const StoredRow* vanished = grid_ ? grid_->vanishedRow() : nullptr;
    const std::optional<QString> ident = vanished           ? vanished->record[uckohb::ident]
                                         : !lines_->atEnd() ? lines_->record()[uckohb::ident]
                                                            : std::optional<QString>();
    // ident is already a copy, so the remembered row can be dropped; otherwise the next removal
    // would pick it again.
    if (grid_)
        grid_->forgetVanishedRow();
    Cursor byIdent = unit().open(uckohb::table, "ident");
    // A line cancelled meanwhile is gone too: cancelling it again would put this user's name on another's
    // cancellation.
    if (!ident || !byIdent.seek(*ident) || byIdent[uckohb::zruseno])
        return void(Chyba("UCKONT", 14));
    const Record line = byIdent.record();
    if (const int refusal = removalRefusal(unit(), line); refusal != 0)
        return void(Chyba("UCKONT", refusal));
    if (!tell(Finding::ConfirmRemoval))
        return;
    delkont(unit(), line[uckohb::ident]);
    nulujkont();
    // The offer to remove the document's other lines, those with cause Z, 1 or 3, comes with the
    // first removal only; skupdel then holds it back, whatever the answer was.
    if (Ispris("SKUPDEL", {.module = "UC"}) && !skupdel) {
        // The lines are gathered before any is removed, so the deletions don't disturb the cursor
        // being read.
        std::vector<Record> others;
        for (const QChar cause : QString("Z13"))
            for (const Record& other :
                 unit().open(uckohb::table, "doklad").startingWith(aktdokl.text(), QString(cause)))
                others.push_back(other);
        if (!others.empty() && Chyba("POLOZKY", 100)) {
            bool kept = false;
            for (const Record& other : others) {
                // The guard of a single removal holds for each of them.
                if (removalRefusal(unit(), other) == 0)
                    delkont(unit(), other[uckohb::ident]);
                else
                    kept = true;
            }
            if (kept)
                Chyba("UCKONT", 18);
            nulujkont();
        }
        skupdel = true;
    }
    nastavsql();
    // Puts the list back on the lines with cause "Z", the one nulujkont() gives to new lines.
    lines_->seekNearest(aktdokl.text(), "Z");
}

void uckont01::dalsi() {
    // Has to precede the search, which overwrites the number that the unlocking seeks by.
    unlockCurrent();
    if (!findFirstUnbalanced(true)) {
        tell(Finding::NothingUnbalanced);
        return close();
    }
    lockCurrent();
    initdoklad();
    nastavsql();
}

} // namespace tavelorn
