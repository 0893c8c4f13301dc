/*
 * Runs the yearly closing of a firm from one window. init requires exclusive mode and fills the
 * fields from the open firm, or from the next firm when there is one; run checks the entries,
 * calls the transfer routines by name through the registry and reports the outcome. hasNext_ and
 * made_ record whether a next firm exists and govern which fields can be edited. uzfiltry_ is the
 * checklist that the filter window and the steps work from. Failures gather in failed_ and are
 * told at the end; only a failure to create the next firm stops the steps after it.
 */
#include "maintenance/closing/window/closing_window.h"

#include "codelists/users/exclusive_mode.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/uckodp.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/window/filter_window.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/values/czech.h"
#include "ui/windows/closing_progress.h"

#include <QDir>

namespace tavelorn {
namespace {

/// How the routines find the checklist that the window holds open.
const QString checklistName = "SYUZAV00";

// Gives nothing both when the open firm has no row of its own and when no next firm is found for
// it.
std::optional<Record> nextFirmRow() {
    Cursor firms = openTable(symain::table, "fino");
    if (!firms.seek(session().gfino))
        return std::nullopt;
    return CarryOver::nextFirmRow(firms.record());
}

/// The last day of the open firm's accounting year: the firm's end, or a year from its first day. The user
/// closes it in the first days of the next year as well as on its last, so the working date names the year
/// only of a firm that tells neither.
Date accountingYearEnd() {
    Cursor firms = openTable(symain::table, "fino");
    const Date working = session().gdatum;
    if (!firms.seek(session().gfino))
        return Date(working.year(), 12, 31);
    if (const Date end = firms[symain::enddat]; !end.isEmpty())
        return end;
    // The last day is the day before the same date a year later: a start on 1 April gives 31 March
    // of the following year.
    if (const Date start = firms[symain::startdat]; !start.isEmpty())
        return start.addMonths(12) - 1;
    return Date(working.year(), 12, 31);
}

/// The open firm's folder, for the next year.
QString folderForNextYear(const QString& folder, int year) {
    const QString old = QString::number(year), next = QString::number(year + 1);
    // Every occurrence of the year is replaced, so with 2023 "FIRMA2023\" becomes "FIRMA2024\". A
    // folder without the year has the next one appended: "FIRMA\" becomes "FIRMA2024\". That
    // branch cuts off the last character, so the folder must end in a separator.
    if (folder.contains(old))
        return QString(folder).replace(old, next);
    return folder.left(folder.size() - 1) + next + "\\";
}

/// Relative to the program's folder when it lies inside, and ending in a backslash.
QString normalisedFolder(QString folder) {
    folder = folder.trimmed();
    // An empty folder stays empty and gets no backslash, because leaveFolder and checksPass
    // recognise a missing folder by its emptiness.
    if (folder.isEmpty())
        return folder;
    // The slashes are turned only in a copy, for the test and for storedPath; a relative path
    // keeps the separators the user typed.
    if (const QString slashed = QString(folder).replace('\\', '/'); QDir::isAbsolutePath(slashed))
        folder = storedPath(slashed);
    if (!folder.endsWith('\\') && !folder.endsWith('/'))
        folder += "\\";
    return folder;
}

/// The first stock module whose documents post as one internal document.
QString internalDocumentModule(Database& firm) {
    for (const Record& module : firm.open(symods::table.inSet("00"), "kod").all()) {
        if (module[symods::issklad] && module[symods::skltyp] == "UCHB" && !module[symods::uchlav])
            return module[symods::kod];
    }
    // The fallback when no module meets all three conditions, so the caller always has a module to
    // look up.
    return "ID";
}

Items accountsOf(const QString& set, const QString& types) {
    Items items;
    const Unit accounting(session().firm(), Sets{.accounting = set});
    if (!accounting.has(uctype::table))
        return items;
    for (const Record& account : accounting.open(uctype::table, "ucetno").all()) {
        // The types are single letters run together: "AP" accepts an account of type A or of type
        // P. The empty type is ruled out first, because every string contains the empty one and
        // such accounts would all be offered.
        if (!account[uctype::ucettyp].isEmpty() && types.contains(account[uctype::ucettyp]))
            items.add(Item{account[uctype::ucetno].trimmed(), account[uctype::popis].trimmed()});
    }
    return items;
}

} // namespace

syuzav::syuzav() : mainform("Uzávěrka"), uzfiltry_(session().firm()) {}

Layout syuzav::layout() {
    // The option is captured by reference, so the button follows the tick beside it. It must be a
    // member of the window, as the lambda outlives this call.
    const auto filter = [this](const QString& name, bool& option, std::function<void()> open) -> Button& {
        return button(name, "Filtr", std::move(open)).withoutValidation().enabled([&option] {
            return option;
        });
    };
    // A transfer needs a next firm to go into: one that exists already, or one that this run is to
    // create because udat_ is ticked.
    const auto groups = [this] { return udat_ || hasNext_; };
    // Date, folder and first number become read-only once made_ is set. The date and the number go
    // only to GENFIRMU, which creates the firm, and the folder must go on naming the firm that was
    // created.
    return Column{
        Form{
            {"Firmu uzavřít k \\<datu",
             field("uzdat", uzdat_).readOnly([this] { return made_; }).left([this] { left_ = true; })},
            {"\\<Adresář pouzávěrkových dat",
             field("uzadr", uzadr_).width(40).readOnly([this] { return made_; }).left([this] {
                 leaveFolder();
             }),
             button("vpathf", "...",
                    [this] {
                        // A cancelled choice gives no value and leaves the folder as it was.
                        if (const std::optional<QString> folder =
                                prompter().askPath({.kind = FileRequest::Folder,
                                                    .title = "Vybrat cestu k datovým souborům",
                                                    .path = uzadr_}))
                            uzadr_ = normalisedFolder(*folder);
                    })
                 .withoutValidation()
                 .visible([this] { return !made_; })},
            {"Počáteční \\<nastavení číselných řad",
             field("pocident", pocident_).mask("99999999").range(0, 99999999).readOnly([this] {
                 return made_;
             })},
        },
        Form{
            {field("udat", udat_).caption("\\<Uzavřít data a přenést uživatele a číselníky").enabled([this] {
                 return canEnableGroups();
             }),
             filter("udatf", udat_, [this] { openFilter("SY"); })},
            {field("uobj", uobj_).caption("Přenos nevyřízených \\<objednávek").enabled(groups),
             filter("uobjf", uobj_, [this] { openFilter("OBJ" + ucjedn_, "KOM" + ucjedn_); })},
            {field("uskl", uskl_).caption("Přenos s\\<kladů").enabled(groups).changed([this] {
                 tickStock();
             }),
             filter("usklf", uskl_, [this] { openFilter("SKL" + ucjedn_); })},
            {field("uuc", uuc_).caption("Přenos zůstatků \\<rozvahových účtů").enabled(groups),
             filter("uucf", uuc_, [this] { openFilter("UC" + ucjedn_); })},
            {field("uhv", uhv_).caption("Přenos hospodářského \\<výsledku").enabled(groups)},
            {field("unv", unv_).caption("Přenos nedokončené výroby").enabled(groups),
             filter("unvf", unv_, [this] { openFilter("VYR" + ucjedn_); })},
        },
        Form{
            {"Přenášená účetní \\<jednotka",
             field<ComboBox>("ucjedn", ucjedn_)
                 .items([] {
                     Items units;
                     for (const Record& unit :
                          session().firm().open(syjedn::table.inSet("00"), "jednno").startingWith("UC"))
                         units.add(Item{unit[syjedn::jednno], unit[syjedn::nazev].trimmed()});
                     return units;
                 })
                 .enabled([this] { return udat_ || hasNext_; })
                 .changed([this] { evaluateUnit(); })},
            {"Účetní skup\\<ina uzávěrkového dokladu",
             field<ComboBox>("kodp", kodp_)
                 .items([this] {
                     Items groups;
                     const Unit accounting(session().firm(), Sets{.accounting = ucjedn_});
                     if (accounting.has(uckodp::table)) {
                         for (const Record& row : accounting.open(uckodp::table, "kodp").all())
                             groups.add(Item{row[uckodp::kodp].trimmed(), row[uckodp::popis].trimmed()});
                     }
                     return groups;
                 })
                 .enabled([this] { return (udat_ || hasNext_) && kodp_.trimmed().isEmpty(); })},
            {"Uzávěrkový úč\\<et rozvažný",
             field<ComboBox>("ucetrozv", ucetrozv_)
                 .items([this] { return accountsOf(ucjedn_, "AP"); })
                 .enabled([this] { return (udat_ || hasNext_) && ucetrozv_.trimmed().isEmpty(); })},
            {"Účet pro přenos \\<hospodářského výsledku",
             field<ComboBox>("ucethv", ucethv_)
                 .items([this] { return accountsOf(ucjedn_, "P"); })
                 .enabled([this] { return uhv_; })},
        },
        Buttons{button("akce", "S\\<pustit", [this] { run(); }),
                button("konec", "\\<Skončit", [this] { close(); }).asCancel()},
    };
}

bool syuzav::init() {
    if (!holdsExclusiveMode()) {
        Chyba("SYSTEM", 105);
        return false;
    }
    setPublicName("syuzav");
    // Both flags are set before the two calls below: kontrfiltry passes hasNext_ on to the
    // checklist.
    hasNext_ = made_ = nextFirmRow().has_value();
    kontrfiltry();
    fillDefaults();
    return true;
}

void syuzav::kontrfiltry() {
    uzfiltry_.reconcile(hasNext_);
}

void syuzav::fillDefaults() {
    const Date end = accountingYearEnd();
    const int year = end.year();
    ucjedn_ = session().gucakt;
    kodp_ = openFirmGroup();
    // The year after the closed one followed by four digits: closing 2024 gives 20250001, which
    // fits the eight digits of the field.
    pocident_ = 10000 * (year + 1) + 1;
    // An existing next firm decides the date and folder: the closing day is the day before its
    // startdat. evaluateUnit reads uzadr_ and ucjedn_, so both are set before it is called, and it
    // replaces the kodp_ set above.
    if (const std::optional<Record> next = nextFirmRow()) {
        uzdat_ = Date((*next)[symain::startdat]) - 1;
        uzadr_ = (*next)[symain::pathf].trimmed();
        evaluateUnit();
    } else {
        uzdat_ = end;
        uzadr_ = folderForNextYear(session().gpathf, year);
    }
}

// Takes the group from the open firm's internal document unit that has the same number as the
// chosen accounting unit; it is empty when there is no such unit.
QString syuzav::openFirmGroup() const {
    if (const std::optional<Unit> unit =
            Unit::find(session().firm(), internalDocumentModule(session().firm()), ucjedn_))
        return unit->row()[syjedn::kodp].trimmed();
    return {};
}

void syuzav::evaluateUnit() {
    const QString folder = asFolder(uzadr_.trimmed());
    std::optional<Record> row;
    // The folder is only a proposal until the next firm is created, so its existence is tested
    // before the database is opened.
    if (!folder.isEmpty() && Database::existsAt(folder)) {
        Cursor units = Database::at(folder).open(syjedn::table.inSet("00"), "jednno");
        if (units.seek("UC", ucjedn_))
            row = units.record();
    }
    // All three fields are replaced, including what the user typed, and are emptied when the next
    // firm or its unit is not there. The layout lets kodp_ and ucetrozv_ be edited only while they
    // are blank, so a value found here also locks its field.
    ucetrozv_ = row ? (*row)[syjedn::platba].trimmed() : QString();
    kodp_ = row ? (*row)[syjedn::kodp].trimmed() : QString();
    ucethv_ = row ? (*row)[syjedn::fob].trimmed() : QString();
    // Unlike the two accounts, the group has a second source, the open firm, for when the next
    // firm gives none.
    if (kodp_.isEmpty())
        kodp_ = openFirmGroup();
}

void syuzav::leaveFolder() {
    left_ = true;
    uzadr_ = normalisedFolder(uzadr_);
    if (uzadr_.isEmpty())
        Chyba("UZAV", 5);
}

/// Tells the user, who ticks the stock, that no location has had its stock-taking yet.
void syuzav::tickStock() {
    if (!uskl_)
        return;
    // With a blank group the tick only fills the group in; the locations are not looked at this
    // time.
    if (kodp_.trimmed().isEmpty()) {
        kodp_ = openFirmGroup();
        return;
    }
    // One location in state ANO is enough to keep the message away. The message does not take the
    // tick back.
    bool any = false;
    for (const ClosingChecklist::Row& row : uzfiltry_.rows("SKL"))
        any = any || row.state == "ANO";
    if (!any)
        Chyba("UZAV", 12);
}

void syuzav::openFilter(const QString& prefix, const QString& secondPrefix) {
    // The filter windows share the name "filtr", so the one that is open is closed before another
    // is created. This happens even if the new prefix has no rows and nothing opens in its place.
    if (const std::shared_ptr<uzavfiltr> open = detail<uzavfiltr>("filtr"))
        open->close();
    if (uzfiltry_.rows(prefix).empty())
        return;
    if (const std::shared_ptr<uzavfiltr> filter =
            createDetail<uzavfiltr>("filtr", uzfiltry_, prefix, secondPrefix))
        filter->show();
}

/// The first of the checks that fails tells the user, and nothing is written.
bool syuzav::checksPass() {
    const auto empty = [](const QString& text) { return text.trimmed().isEmpty(); };
    const auto refuses = [](bool failing, int number) {
        if (failing)
            Chyba("UZAV", number);
        return failing;
    };
    // The conditions short-circuit, so the user sees one message at a time. A zero pocident_ is
    // not refused outright: the result of Chyba decides, and only a false one stops the run.
    if (udat_ &&
        (refuses(uzdat_.isEmpty(), 6) || refuses(empty(uzadr_), 5) || (pocident_ == 0 && !Chyba("UZAV", 8))))
        return false;
    // The entries demanded are those that the ticked routines receive as arguments: stock, orders
    // and production take both the group and the balance account, balances only the account, and
    // the result its own account and the balance account.
    if ((uskl_ || uobj_) && (refuses(empty(kodp_), 9) || refuses(empty(ucetrozv_), 10)))
        return false;
    if (uuc_ && refuses(empty(ucetrozv_), 10))
        return false;
    if (uhv_ && (refuses(empty(ucethv_), 11) || refuses(empty(ucetrozv_), 10)))
        return false;
    return !(unv_ && (refuses(empty(kodp_), 9) || refuses(empty(ucetrozv_), 10)));
}

void syuzav::run() {
    if (!checksPass())
        return;
    failed_.clear();
    // The locations are read before the steps, because the routines work on the same checklist.
    // The key "SKL01A1" gives "01/A1": two characters of unit after the prefix, then the location.
    QStringList locations;
    for (const ClosingChecklist::Row& row : uzfiltry_.rows("SKL"))
        if (row.state == "ANO")
            locations << row.key.mid(3, 2) + "/" + row.key.mid(5);
    runSteps();
    // The summary is shown only when no step failed. It comes before evaluateUnit, which replaces
    // the accounts that the summary names.
    if (failed_.isEmpty())
        tellCarried(locations);
    evaluateUnit();
    // A step that broke leaves what the steps before it wrote; the run is started again for the rest.
    for (const QString& failure : failed_) {
        // runStep joins caption and message with a line break. The cut is made at the first one,
        // so a message may have several lines but a caption must have none.
        const int cut = failure.indexOf('\n');
        const Scope lent{{"krok", failure.left(cut)}, {"chyba", failure.mid(cut + 1)}};
        Chyba("UZAV", 13);
    }
}

// Sums the V lines on the result account that are not marked zruseno, subtracting those with ucstr
// set: 500 without it and 200 with it give 300, a profit. A negative sum is a loss.
Decimal syuzav::carriedResult(const Unit& books) const {
    Decimal profit;
    for (const Record& line : books.open(uckohb::table).all())
        if (!line[uckohb::zruseno] && line[uckohb::pricina] == u"V" &&
            line[uckohb::ucetno] == ucethv_.trimmed())
            profit += line[uckohb::ucstr] ? -line[uckohb::castka] : line[uckohb::castka];
    return profit;
}

void syuzav::tellCarried(const QStringList& locations) const {
    QStringList carried;
    if (udat_ && made_)
        carried << "firma nového období s uživateli, partnery a číselníky";
    if (uobj_)
        carried << "nevyřízené objednávky, komise a rozpracovaný servis";
    if (uskl_)
        carried << (locations.isEmpty()
                        ? QString("zásoby žádné lokace (lokaci lze přenést až po její inventuře, "
                                  "kterou zapíšete tlačítkem Roční inventura v okně Číselníky / "
                                  "Skladové / Skladové lokace)")
                        : "zásoby skladových lokací " + locations.join(", ") +
                              " (jednotka/lokace), které jsou v novém období otevřené");
    if (uuc_)
        carried << "zůstatky rozvahových účtů proti účtu " + ucetrozv_.trimmed() +
                       " a otevřené položky dokladů";
    if (uhv_) {
        // The result is read back from the next firm's books after the steps have run, so the
        // message tells what was written there.
        const Unit books(Database::at(asFolder(uzadr_.trimmed())), "UC", ucjedn_);
        const Decimal result = carriedResult(books);
        // The amount is shown without its sign, since the words for profit and loss below already
        // carry it.
        const QString amount = czech::number(result.abs(), 2) + " " + books.homeCurrency().trimmed();
        carried << "hospodářský výsledek " +
                       (result > 0   ? "(zisk " + amount + ")"
                        : result < 0 ? "(ztráta " + amount + ")"
                                     : QString("(nulový)")) +
                       " na účet " + ucethv_.trimmed();
    }
    if (unv_)
        carried << "nedokončená výroba";
    // With nothing ticked there is nothing to sum up, and no message appears.
    if (carried.isEmpty())
        return;
    const Scope lent{{"adresar", uzadr_.trimmed()}, {"prehled", carried.join("; ") + "."}};
    Chyba("UZAV", 14);
}

// Turns a failed routine into an entry of failed_ and a false result, so that one failure does not
// end the whole run. Exceptions of other types pass through to the caller.
bool syuzav::runStep(const QString& caption, const QString& routine, const std::vector<Value>& arguments) {
    try {
        registry().call(routine, arguments);
        return true;
    } catch (const NotAvailable&) {
        failed_ << caption + "\n" + "Přenos " + routine + " není v této instalaci k dispozici.";
    } catch (const Error& error) {
        failed_ << caption + "\n" + error.message();
    }
    return false;
}

void syuzav::runSteps() {
    const std::shared_ptr<uztepl> progress = Window::create<uztepl>();
    progress->setPublicName("uztepl");
    // The maximum matches the numbers given to step below, which run from 0 to 9; a new step means
    // changing both.
    progress->stavakce.maximum(9);
    progress->prubeh.maximum(9);
    progress->show();
    const auto step = [&](const QString& caption, int done) {
        progress->akce.setValue(caption);
        progress->stavakce.setValue(done);
        progress->repaint();
    };
    const Value checklist(checklistName);
    if (udat_) {
        step("Uzavření dat", 0);
        if (uzfiltry_.carries("SY1FI")) {
            // The one step whose result is examined, as all later ones write into the firm it
            // creates. Leaving here also skips the orders, stock and accounting below.
            if (!runStep("Uzavření dat", "GENFIRMU", {uzdat_, uzadr_, pocident_})) {
                progress->close();
                return; // nothing further has a next firm to go into
            }
            // The checklist row is locked and made_ set only after success, so after a failure the
            // user can correct the folder or date and start again.
            uzfiltry_.setState("SY1FI", "LOCK");
            made_ = true;
        }
        step("Přenos uživatelů", 1);
        if (uzfiltry_.carries("SY2UZ"))
            runStep("Přenos uživatelů", "PRENESUZIV", {});
        step("Přenos partnerů", 2);
        if (uzfiltry_.carries("SY3OB"))
            runStep("Přenos partnerů", "ZPRACPRTN", {session().gpathf, uzadr_.trimmed()});
        step("Přenos číselníků", 3);
        if (uzfiltry_.carries("SY4CI"))
            runStep("Přenos číselníků", "PRENESCISL", {session().gfino});
        // This routine runs under the caption of the step before it, so a failure of either is
        // reported as "Přenos číselníků".
        if (uzfiltry_.carries("SY5DO"))
            runStep("Přenos číselníků", "PRENESDOLVINA", {kodp_, ucetrozv_});
    }
    step("Přenos nevyřízených objednávek", 4);
    // The three routines are independent calls: if one fails, the next still runs, and each
    // failure gets its own message. The caption is shown even when the group is not ticked, which
    // keeps the progress moving.
    if (uobj_) {
        runStep("Přenos nevyřízených objednávek", "PRENESOBJ", {checklist, ucjedn_});
        runStep("Přenos nevyřízených objednávek", "PRENESSERVIS", {checklist, ucjedn_, kodp_, ucetrozv_});
        runStep("Přenos nevyřízených objednávek", "PRENESKOMISI", {checklist, ucjedn_, kodp_, ucetrozv_});
    }
    step("Přenos skladu", 5);
    if (uskl_)
        runStep("Přenos skladu", "PRENESSKLAD", {checklist, ucjedn_, kodp_, ucetrozv_});
    step("Přenos účetnictví", 6);
    if (uuc_)
        runStep("Přenos účetnictví", "PRENESUC", {checklist, ucjedn_, ucetrozv_});
    step("Přenos hospodářského výsledku", 7);
    if (uhv_)
        runStep("Přenos hospodářského výsledku", "PRENESHV", {checklist, ucjedn_, ucethv_, ucetrozv_});
    step("Přenos nedokončené výroby", 8);
    if (unv_)
        runStep("Přenos nedokončené výroby", "PRENESVYR", {checklist, ucjedn_, kodp_, ucetrozv_});
    step("", 9);
    progress->close();
}

} // namespace tavelorn
