/*
 * Edits the data of a firm on four pages and saves it. `initform` fills the password boxes and the
 * defaults of a new firm; `checkRow` runs the inherited checks and then moves changed passwords
 * into the row; `ulozdokl` writes an existing firm or leaves a new one to `create`, with `aktdokl`
 * telling the two apart. The free functions open this editor for the firm worked in and tell the
 * user which particulars the firm or a buyer still lacks.
 */
#include "codelists/firms/firm_editor.h"

#include "codelists/editors/opening.h"
#include "codelists/picking/country_box.h"
#include "codelists/editors/save_hooks.h"
#include "core/access/secrets.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

// Both dates of a unit are replaced as soon as one differs, so no unit listed here keeps a period
// of its own. Units that already agree are not written.
void givePeriodToUnits(Database& firm, Date first, Date last) {
    Cursor units = firm.open(syjedn::table.inSet("00"));
    for (const Record& unit : units.all()) {
        if (unit[syjedn::ddat] != first || unit[syjedn::hdat] != last)
            units.update({{syjedn::ddat, first}, {syjedn::hdat, last}});
    }
}

// Fills a password box whose row has a stored password. It tells the user only that there is one,
// and `store` passes over a box left unchanged, so this text does not replace the password.
constexpr char unchangedSecret[] = "QXZWKJVYQXZWKJVY";

/// A certificate file that is not there is asked for.
void settleCertificate(TextBox& box) {
    // An empty box is left alone. Cancelling the question empties the box, so the path of a file
    // that does not exist is not kept.
    if (const QString file = box.value().text().trimmed(); !file.isEmpty() && !fileExists(file))
        box.setValue(
            upper(prompter().askPath({.title = "Vybrat certifikát", .extensions = "pfx"}).value_or("")));
}

/// ARCHIVUJ is a text, which the box shows as a tick.
CheckBox& archiveBox(Record& firm) {
    // Any text that is not empty reads as ticked, but ticking writes `A`. Both closures hold the
    // record by reference, so it must outlive the box.
    return make<CheckBox>()
        .named("archivovat")
        .boundTo(
            {.read = [&firm] { return Value(!firm[symain::archivuj].isEmpty()); },
             .write =
                 [&firm](const Value& ticked) { firm.set(symain::archivuj, ticked.isEmpty() ? "" : "A"); }});
}

} // namespace

symaed::symaed(const EditorCall& call)
    : baseedit(call, "Definice firmy", SaveHook{"SYMAIN"}), smtpheslo_{symain::smtpheslo, 60},
      pfxpw_{symain::pfxpw, 15} {
    datovyobjekt.kept = {"FINO", "FIKOD", "PREVFINO", "NEXTFINO", "PATHF", "DATANAME", "DATAZAMEK"};
}

// The look

Layout symaed::fields() {
    return Pages{
        Page{"\\<Obchodní informace", businessPage()},
        Page{"E\\<xterní sklad", externalStorePage()},
        Page{"S\\<ystémové informace", systemPage()},
        Page{"E-\\<mail", mailPage()},
    };
}

/// The server that takes the firm's outgoing mail. The password box shows a stand-in for as long as the
/// stored password is to stay.
Layout symaed::mailPage() {
    // The number beside each choice is what the row stores, so the choices may be reordered, but
    // renumbering them would change what the stored rows mean.
    const auto security = [this](Field<int> setting, const QString& startTls) -> OptionGroup& {
        return field<OptionGroup>(setting)
            .options({{"Žádné", 0}, {startTls, 1}, {"TLS od začátku spojení", 2}})
            .horizontal();
    };
    return Column{
        Group{
            "Odchozí pošta (SMTP)",
            Form{
                {"\\<Server", field(symain::smtpserver).width(46)},
                {"Por\\<t", Row{field(symain::smtpport).width(6), "0 = obvyklý port zabezpečení", spacer()}},
                {"\\<Zabezpečení", security(symain::smtpzabez, "STARTTLS")},
                {"Přihlašovací \\<jméno", field(symain::smtplogin).width(46)},
                {"Hes\\<lo", field("smtpheslo", smtpheslo_.typed).length(smtpheslo_.length).hidden().width(30).readOnly(look)},
                {"O\\<desílatel", field(symain::smtpodes)
                                      .width(46)
                                      .toolTip("Adresa odesílatele, když uživatel nemá vlastní e-mail")},
            }},
        Group{"Příchozí pošta (POP3), se stejným přihlášením",
              Form{
                  {"Se\\<rver", field(symain::popserver).width(46)},
                  {"P\\<ort", Row{field(symain::popport).width(6), "0 = obvyklý port zabezpečení", spacer()}},
                  {"Za\\<bezpečení", security(symain::popzabez, "STARTTLS")},
              }},
    };
}

// `typplatce` stores the number given with the choice and not its position: `Neplátce` comes last
// but is stored as 0.
Layout symaed::businessPage() {
    return Form{
        {"Obchodní \\<název firmy", field(symain::nazev).width(60)},
        {"Obchodní \\<adresa firmy", field(symain::ulice).width(60)},
        {"Město", field(symain::mesto).width(26), "PSČ", field(symain::psc)},
        {"Stát", country(symain::stat), "Kraj", field(symain::kraj)},
        {"\\<Telefon", field(symain::telfax).width(26), "Fa\\<x", field(symain::fax).width(20)},
        {"\\<IČO", field(symain::ico).mask("99999999").leadingZeros(), "\\<DIČ", field(symain::dic)},
        {"Re\\<gistrace firmy (popis)", field(symain::popis).width(60)},
        {"Zás\\<tupce", field(symain::zastjm).width(26).toolTip("Jméno"), "Příjmení",
         field(symain::zastprijm).width(20)},
        {"\\<Funkce", field(symain::funkce).width(26)},
        {"Obchodní činnost \\<1", field(symain::cinnost1).width(60)},
        {"Obchodní činnost \\<2", field(symain::cinnost2).width(60)},
        {"Místo \\<FÚ", field(symain::mistofu).width(60)},
        {"Plátce DPH", field<OptionGroup>(symain::typplatce)
                           .options({{"Měsíční", 1}, {"Čtvrtletní", 2}, {"Neplátce", 0}})
                           .horizontal()},
        {"Typ firmy",
         field<OptionGroup>(symain::typfirmy).options({"Právnická os.", "Fyzická osoba"}).horizontal()},
    };
}

// The account number is kept in three fields; the middle one, `baucet2`, is the one that
// `asksForOurAccount` tests for the firm.
Layout symaed::externalStorePage() {
    return Form{
        {"\\<Název pro příjem ", field(symain::prnazev).width(60)},
        {"\\<Adresa pro příjem", field(symain::prulice).width(60)},
        {"Město", field(symain::prmesto).width(26), "PSČ", field(symain::prpsc)},
        {"Stát", country(symain::prstat), "Kraj", field(symain::prkraj)},
        {"\\<Telefon", field(symain::prtel).width(26), "EAN kód", field(symain::eankod).width(20)},
        {"\\<Bankovní spojení", field(symain::banka).width(26)},
        {"Číslo účtu", Row{field(symain::baucet1).leadingZeros(), "–", field(symain::baucet2).leadingZeros(),
                           "/", field(symain::baucet3).leadingZeros(), spacer()}},
    };
}

Layout symaed::systemPage() {
    // This must stay a reference: the closures below run after the method has returned and reach
    // the editor's record through it. A local copy would be gone by then.
    Record& firm = record();
    // The earliest accounting date follows the start of the period only upwards. When the start
    // moves to 1 March, a date of 1 January becomes 1 March, and one of 1 May stays.
    const auto notBeforeStart = [&] {
        firm.set(symain::minucdat, std::max(firm[symain::minucdat], firm[symain::startdat]));
    };
    // The mirror case: an earliest accounting date beyond the new end is pulled back to it.
    const auto notAfterEnd = [&] {
        firm.set(symain::minucdat, std::min(firm[symain::minucdat], firm[symain::enddat]));
    };
    // Given as a function and not as a colour, so that the button can follow the record after
    // `chooseColour` has changed it.
    const auto colour = [&] { return std::optional(Color::fromNumber(firm[symain::barvadesk])); };
    // The data folder is the one path tied to `!aktdokl`: it can be chosen for a new firm and is
    // fixed afterwards, since the firm's data is opened from it.
    return Form{
        {"\\<Kód firmy", field(symain::ackod)},
        {"\\<Hlavička firmy", field(symain::hlavfi).width(46)},
        {"Cesta k \\<datovým souborům",
         folderBox(symain::pathf, "Vybrat cestu k datovým souborům", !aktdokl)},
        {"Cesta k souborům \\<oken", folderBox(symain::pathw, "Vybrat cestu k reportům")},
        {"\\<Cesta k dočasným souborům", folderBox(symain::patht, "Vybrat cestu k dočasným souborům")},
        {"Cesta k dop\\<lňkovým tabulkám", folderBox(symain::pathz, "Vybrat cestu k doplňkovým tabulkám")},
        {"Cert\\<ifikát pro podpis PDF", certificate()},
        {"Port dato\\<vé komunikace",
         Row{field(symain::dataport).width(6), "0 = port ze souboru tcp_comm.ini", spacer()}},
        {"Mi\\<nimální datum v aplikaci", field(symain::startdat).valid(notBeforeStart)},
        {"Maxi\\<mální datum v aplikaci", field(symain::enddat).valid(notAfterEnd)},
        // The access key of the save button would otherwise only lead here.
        {"Min. \\<povolené účetní datum",
         field(symain::minucdat).validIfModified([this] { return checkEarliestDate(); })},
        {"Minimální délka h\\<esla", field<Spinner>(symain::minpasw).range(0, 99)},
        {"Lokali\\<zace", field(symain::jazyk).upper()},
        {field(symain::tiskhlav).caption("\\<Tisknout hlavičku dokladu")},
        {field(symain::uconline).caption("\\<Automatické účtování dokladů")},
        {archiveBox(firm).caption("Ptát se na a\\<rchivaci dat").readOnly(look)},
        {button("barva", "\\<Barva pozadí", [this] { chooseColour(); }).color(colour).enabled(!look)},
    };
}

/// The certificate that signs the PDF output of users who have none of their own.
Layout symaed::certificate() {
    // The file is looked for only when the path has been modified, so a stored path whose file has
    // since gone raises no question until someone edits it. The password goes through `pfxpw_` and
    // reaches the row in `checkRow`.
    return Row{
        field(symain::pfxsb).upper().width(30).validIfModified(settleCertificate),
        "Heslo",
        field("pfxpw", pfxpw_.typed).length(pfxpw_.length).hidden().width(20).readOnly(look),
    };
}

/// The countries are those of the firm's own data, or, for a firm that has none yet, of the firm worked in.
CountryBox& symaed::country(Field<QString> field) {
    // The namespace is spelled out because the parameter `field` hides the function of that name.
    // The closure reads the folder anew at each call, so a folder entered while the window is open
    // counts as well.
    return tavelorn::field<CountryBox>(field).width(26).toolTip("Shift+3 vybere stát ze seznamu zemí").countriesOf(
        [this]() -> Database* {
            const QString folder = record()[symain::pathf];
            return !folder.isEmpty() && Database::existsAt(folder) ? &Database::at(folder) : nullptr;
        });
}

Layout symaed::folderBox(Field<QString> path, const QString& title, bool enabled) {
    // Typed and picked paths both pass through here, so they are stored in one form: trimmed, as a
    // folder and in capitals.
    const auto store = [this, path](const QString& folder) {
        record().set(path, upper(asFolder(folder.trimmed())));
    };
    // Captured by value, because the button calls this after the method has returned, when the
    // parameter `title` no longer exists. Cancelling the question leaves the stored path as it
    // was.
    const auto browse = [=, this] {
        if (const auto chosen = prompter().askPath({FileRequest::Folder, title, record()[path]}))
            store(*chosen);
    };
    return Row{
        field(path).upper().width(46).enabled(enabled).validIfModified([=, this] { store(record()[path]); }),
        iconButton("vyber" + path.name(), "folder", title, browse).enabled(enabled && !look),
        spacer(),
    };
}

void symaed::initform() {
    // The boxes are filled before the early return, since existing firms need them too.
    smtpheslo_.show(record());
    pfxpw_.show(record());
    if (aktdokl)
        return;
    // Set on the record itself, so that it counts among the changes carried over below.
    Record& firm = record().set(symain::uconline, true);
    const int year = Clock::today().year();
    // What the setting INITPOL has filled in stays.
    const Record usual = table().newRecord().set({{symain::pathw, "OKNA\\"},
                                                  {symain::startdat, Date(year, 1, 1)},
                                                  {symain::enddat, Date(year, 12, 31)},
                                                  {symain::jazyk, "CZ"},
                                                  {symain::tiskhlav, true}});
    // The defaults are the base, and what the record has beyond a blank row is laid over them: a
    // language from INITPOL wins over `CZ`, while a field still blank takes the default. The
    // assignment goes through the reference and so replaces the editor's own record.
    firm = Record(usual).set(firm.changesSince(table().newRecord()));
}

bool symaed::checkRow() {
    if (!baseedit::checkRow())
        return false;
    // The passwords enter the row only after the inherited checks have passed, and before the row
    // is written.
    smtpheslo_.store(record());
    pfxpw_.store(record());
    return true;
}

bool symaed::isModified() const {
    // A newly typed password is not in the record until `checkRow` stores it, so the inherited
    // comparison alone would miss it.
    return baseedit::isModified() || smtpheslo_.isChanged() || pfxpw_.isChanged();
}

// Without a stored password the box is empty, not a stand-in for one that is not there. The password is
// not opened: the window never shows it, and one that this installation's key cannot open is typed anew here.
void symaed::SecretBox::show(const Record& row) {
    // Both members start out equal, so only what the user types sets them apart. The cut respects
    // the limit of the box: `pfxpw_` takes 15 of the 16 characters, `smtpheslo_` all of them.
    typed = shown = isBlank(row[field]) ? QString() : QString(unchangedSecret).left(length);
}

void symaed::SecretBox::store(Record& row) const {
    // Without this test the filler that `show` put into the box would be saved as the password.
    if (isChanged())
        storeSecret(row, field, typed);
}

bool symaed::checkEarliestDate() {
    const Date earliest = record()[symain::minucdat];
    // Both ends belong to the period: with 1 January to 31 December, 31 December passes and the
    // following day is refused.
    if (earliest >= record()[symain::startdat] && earliest <= record()[symain::enddat])
        return true;
    // The explanation is lent to the message by name, so the scope must last until `Chyba` has
    // returned.
    const Scope lent{
        {"vysvetleni", "Účetní datum musí ležet mezi minimálním a maximálním datem v aplikaci."}};
    // The comma drops the result of `Chyba`: the date is refused whatever that returns.
    return Chyba("SYSTEM", 1), false;
}

void symaed::chooseColour() {
    // A stored 0 stands for no colour chosen, and the question then starts from white. Cancelling
    // it leaves the record unchanged.
    const int stored = record()[symain::barvadesk];
    if (const auto chosen =
            prompter().askColor(stored != 0 ? Color::fromNumber(stored) : Color{255, 255, 255}))
        record().set(symain::barvadesk, chosen->number());
}

// Saving

bool symaed::Savemain() {
    const Record& firm = record();
    if (firm[symain::pathf].isEmpty())
        return refuse("XXCISL", 7, symain::pathf);
    // An existing firm keeps its folder, so only the folder of a new one is examined. The
    // objection is lent as `namitka` before the refusal, whose message can then show it.
    if (!aktdokl) {
        const Value objection = registry().call("objectionToFolder", {firm[symain::pathf]});
        const Scope lent{{"namitka", objection}};
        if (!objection.isEmpty())
            return refuse("XXCISL", 8, symain::pathf);
    }
    if (firm[symain::nazev].isEmpty())
        return refuse("SYSTEM", 103, symain::nazev);
    // A period of a single day passes, as the end may equal the start.
    if (firm[symain::startdat].isEmpty() || firm[symain::enddat] < firm[symain::startdat])
        return refuse("SYMAIN", 1, symain::startdat);
    return true;
}

void symaed::ulozdokl() {
    if (!aktdokl)
        return create();
    const QString folder = record()[symain::pathf];
    // Without a database in the folder there are no units to bring into line, and the row alone is
    // written.
    if (!Database::existsAt(folder))
        return baseedit::ulozdokl();
    // Every writer locks the firm before the installation's tables.
    GuardedTransaction transaction(Database::at(folder));
    givePeriodToUnits(Database::at(folder), record()[symain::startdat], record()[symain::enddat]);
    // The row is written before the commit, so if this throws, the new dates of the units are not
    // committed without it.
    baseedit::ulozdokl();
    transaction.commit();
}

/// The row is written last, together with the users, so that nobody ever sees a firm without its data.
void symaed::create() {
    // A copy, so that the stamp and the filled-in heading do not touch the edited record if the
    // creation fails; `takeWrittenRow` follows only on success.
    Record firm = record();
    stampCreated(firm);
    if (firm[symain::hlavfi].isEmpty())
        firm.set(symain::hlavfi, firm[symain::nazev]); // by which it is chosen at the login
    const Value fino = registry().call("createFirmFromRow", {Value(std::make_shared<RecordObject>(firm))});
    // The returned number puts the table on the row just written, which has to come before
    // `takeWrittenRow`.
    table().locate([&](const Record& row) { return row[symain::fino] == fino.as<int>(); });
    takeWrittenRow();
}

void EdiMain() {
    // Without a request the mode is Edit, so the row is locked, or shown read-only when another
    // login has it. `openEditor` works on a clone, so this cursor may end here. When the firm is
    // not found, nothing opens.
    if (Cursor firms = openTable(symain::table, "fino"); firms.seek(session().gfino))
        openEditor("symaed", firms);
}

QStringList missingParticulars() {
    const Record firm = firmRow();
    QStringList missing;
    // Street, town and postcode count as one particular: whichever is lacking, `adresa` is named
    // once.
    if (firm[symain::ulice].isEmpty() || firm[symain::mesto].isEmpty() || firm[symain::psc].isEmpty())
        missing << "adresa";
    if (firm[symain::ico].isZero())
        missing << "IČO";
    if (firm[symain::dic].isEmpty())
        missing << "DIČ";
    return missing;
}

QStringList missingBuyerParticulars(const Unit& unit, const Record& header) {
    const Record& module = unit.moduleRow();
    // For any other module the list stays empty, so `tellMissingParticulars` says nothing about
    // the buyer.
    if (module[symods::typm] != u"F" || module[symods::skstr] != 0)
        return {};
    QStringList missing;
    if (header[sypohb::nazev].trimmed().isEmpty())
        missing << "název";
    if (header[sypohb::ulice].trimmed().isEmpty() || header[sypohb::mesto].trimmed().isEmpty() ||
        header[sypohb::psc].trimmed().isEmpty())
        missing << "adresa";
    // A buyer who is not in business has neither; one who is has at least the first.
    if (header[sypohb::ico].trimmed().isEmpty() && header[sypohb::dic].trimmed().isEmpty())
        missing << "IČO";
    return missing;
}

bool asksForOurAccount(const Unit& unit, const Record& header) {
    // An account number in either place is enough: the question arises only when both the document
    // and the firm have 0.
    return unit.row()[syjedn::stavstr] == 1 && header[sypohb::cucet2].isZero() &&
           firmRow()[symain::baucet2].isZero();
}

namespace {

/// "adresa, IČO a DIČ"
QString listed(QStringList names) {
    // `takeLast` needs at least one name, which both callers test for. The list is taken by value
    // because it is shortened here; a single name comes back without `a`.
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(", ") + " a " + last;
}

} // namespace

// The three tests are independent, so one document can raise up to three messages. Each list is
// lent as `chybi` in a block of its own and is gone before the next message.
void tellMissingParticulars(const Unit& unit, const Record& header) {
    if (const QStringList missing = missingParticulars(); !missing.isEmpty()) {
        const Scope lent{{"chybi", listed(missing)}};
        Chyba("SYMAIN", 2);
    }
    if (const QStringList missing = missingBuyerParticulars(unit, header); !missing.isEmpty()) {
        const Scope lent{{"chybi", listed(missing)}};
        Chyba("SYMAIN", 4);
    }
    if (asksForOurAccount(unit, header))
        Chyba("SYMAIN", 3);
}

void registerFirmEditor(Registry& names) {
    registerEditor<symaed>(names, "symaed");
    // The editor is looked up when the routine runs, not when it is registered. With no such
    // window open `editorOf` throws, and the cast throws if the window is of another class.
    names.routine("Savemain", [] { return dynamic_cast<symaed&>(editorOf("symaed")).Savemain(); });
    names.routine("EdiMain", &EdiMain);
}

} // namespace tavelorn
