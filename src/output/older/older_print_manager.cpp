/*
 * Runs the window of the older print manager and holds the choices that its outputs read. On
 * opening, init loads the report's variants, the installed printers and the output kinds, then
 * sets the controls to suit the first variant. Picking a variant goes through chooseVariant,
 * takeVariant and applyLayoutKind, which together keep the layout, its formulas and the output
 * kind in agreement. Deferred printing and the change to the newer manager are merely flagged
 * while the window is open; whenClosed carries them out after the caller's selected table is
 * restored.
 */
#include "output/older/older_print_manager.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/sylusk.h"
#include "handles/sypole.h"
#include "output/manager/output_files.h"
#include "output/manager/own_settings.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/forms/timer.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/report/designer/layout_designer.h"
#include "platform/report/printer.h"
#include "platform/tables/work_areas.h"
#include "platform/values/name.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/captions.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const RightPlace wholeSystem{.module = "SY"};

/// The rows of the value list PRINT in the order of their codes, and the HTML that this window adds.
std::vector<OlderOutputKind> outputKinds() {
    std::vector<OlderOutputKind> kinds;
    Cursor lists = openTable(sypole::table, "polekod");
    for (const Record& row : lists.startingWith(Prefix{"PRINT"})) {
        // The prefix search also lets through longer names, such as PRINTX, so the whole trimmed
        // name is compared.
        if (row[sypole::typpole].trimmed() == u"PRINT")
            kinds.push_back({.code = row[sypole::kod].trimmed(), .popis = row[sypole::popis].trimmed()});
    }
    // Since this row is added whatever the value list holds, the result is never empty, and
    // applyLayoutKind can take its first element unchecked.
    kinds.push_back({.code = "H", .popis = "HTML výstup"});
    return kinds;
}

} // namespace

// The condition is kept by the base class as basefor. A blank alias is accepted here and replaced
// in init by the caller's selected table.
tisk::tisk(QString report, QString alias, QString condition)
    : PrintManagerWindow(condition), baserepo(upper(report.trimmed())), aktsoubor(std::move(alias)) {}

tisk::~tisk() = default;

// The window

Layout tisk::layout() {
    return Column{choices(), buttons()};
}

Layout tisk::choices() {
    // With the system dialog the printer, copies and pages are chosen there, and a text template
    // has none of them, so these controls are off in both cases.
    const auto printable = [this] { return !dlgtisk && !isText(); };
    const auto kinds = [this] {
        Items rows;
        // The caption hides the leading backslash, so a disabled kind looks like the others in the
        // list; outputChosen is what refuses it.
        for (const OlderOutputKind& kind : output_)
            rows.add({Value(kind.caption()), Value(kind.code)});
        return rows;
    };
    const auto fromTo = [this, printable] { return printable() && strany == 2; };
    return Form{
        {"\\<Formát výstupu", field<ListBox>("aktrepo", aktrepo)
                                  .columns({{"Popis", 34}, {"Kód", 10}})
                                  .boundColumn(1)
                                  .lines(8)
                                  .changed([this] { chooseVariant(); })},
        {"\\<Aktuální tiskárna", field<ComboBox>("aktprint", aktprint)
                                     .items([this] { return Items(tiskarny); })
                                     .width(40)
                                     .enabled(printable)},
        {"Počet \\<kopií", field<Spinner>("kopie", kopie).range(1, 999999).width(8).enabled(printable)},
        {"Výstu\\<p", field<ComboBox>("typout", typout)
                          .items(kinds)
                          .columns({ListColumn(30), ListColumn(0)})
                          .boundColumn(1)
                          .shownColumn(0)
                          .width(30)
                          .valid([this] { return outputChosen(control<ComboBox>("typout").chosenIndex()); })
                          .changed([this] { takeOutputKind(); })},
        {"Soubor", Row{field("soubor", soubor).length(254).readOnly().width(40),
                       button("vyber", "\\<Vyber", [this] { vyber(); })}
                       .visible([this] { return writesFile(); })},
        {field<CheckBox>("email", email).caption("Po uložení odeslat \\<e-mailem").visible([this] {
            // The same test as in mailsOutput, without the tick itself: a tick left behind when
            // the box disappears has no effect on the output.
            return (typout == u"G" || typout == u"H") && registry().hasRoutine("sendform");
        })},
        {"tisknout od štítku",
         field<Spinner>("labelod", labelod).range(1, 999).width(5).visible([this] { return labelShown_; })},
        {"Rozsah tisku",
         Row{field<OptionGroup>("strany", strany)
                 .options({"Tiskni vš\\<e", "Stránky o\\<d"})
                 .horizontal()
                 .enabled(printable),
             // Each page box bounds the other, so a first page above the last is refused where it is
             // typed rather than silently moving the other box.
             field<Spinner>("odstr", odstr).range(1, 9999).width(5).enabled(fromTo).changed([this] {
                 control<Spinner>("dostr").range(odstr, 9999);
             }),
             "do", field<Spinner>("dostr", dostr).range(1, 9999).width(5).enabled(fromTo).changed([this] {
                 control<Spinner>("odstr").range(1, dostr);
             }),
             spacer()}},
        {field<CheckBox>("dlgtisk", dlgtisk).caption("Vý\\<běr tiskárny v rámci tisku").enabled([this] {
            return !isText();
        })},
    };
}

Layout tisk::buttons() {
    return Buttons{
        button("uprava", "Úprava", [this] { editLayout(); }).icon("document-edit").visible([] {
            return Ispris("UPRTISK", wholeSystem);
        }),
        button("prepni", "Přepnout správce tisku", [this] { switchManager(); }).visible([] {
            return registry().hasClass("tisk8");
        }),
        spacer(),
        button("ukazka", "\\<Ukázka", [this] { ukazka(); }).icon("document-print-preview"),
        button("tisk", "\\<Tisk", [this] { print(); }).icon("document-print").asDefault(),
        button("konec", "S\\<končit", [this] { finish(); }).asCancel(),
    };
}

// Gives false when the report is not found or no printer is installed. The order matters: the
// caller's selection is noted before anything is opened, and applyLayoutKind comes after both the
// layout kind and output_ are set.
bool tisk::init() {
    puvali = workAreas::selected();
    if (aktsoubor.trimmed().isEmpty())
        aktsoubor = puvali;
    std::optional<ReportChoice> choice = findReport(baserepo);
    if (!choice)
        return false;
    variants_ = std::move(choice->variants);
    // A unique alias keeps the variants' rows from colliding with a table that is already open.
    reportcur = uniqueName();
    workAreas::add(reportcur, std::move(*choice->rows));
    // From here on an early return must close the variants' table and put the caller's selection
    // back. Once init succeeds the guard is dismissed, and whenClosed takes over the closing.
    auto dropVariants = qScopeGuard([this] {
        workAreas::close(reportcur);
        workAreas::select(workAreas::find(puvali) ? puvali : QString());
    });
    Items items;
    for (const ReportVariant& variant : variants_)
        items.add({variant.popis, variant.modif});
    control<ListBox>("aktrepo").items(std::move(items));
    // With no variant allowed, the kind of layout is that of the one asked for.
    typvystupu = variants_.empty() ? QString("R") : variants_.front().typ;
    // Without an initial variant chosen_ stays -1, and preview, print and layout editing stop with
    // a message in variantReady until one is picked.
    if (choice->initial)
        takeVariant(int(*choice->initial));

    const report::PrinterList printers = report::installedPrinters();
    if (printers.names.isEmpty()) {
        Chyba("SYTISK", 4);
        return false;
    }
    // printerNames_ and tiskarny must keep the same order: printDocument looks up the shown text
    // in tiskarny and takes the real name at that index. A printer "Office" is shown as "- OFFICE"
    // but printed to as "Office".
    printerNames_ = printers.names;
    for (const QString& name : printers.names)
        tiskarny << "- " + name.trimmed().toUpper();
    // Built in the same form as the list's rows so that it matches one; if the text matches none,
    // printDocument uses the system's default printer.
    aktprint = "- " + printers.defaultName.trimmed().toUpper();

    output_ = outputKinds();
    readClosingSettings();
    // The right sets just the starting state of the check box, which the user can still change
    // unless the layout is a text template.
    dlgtisk = Ispris("TISKOVL", wholeSystem);
    applyLayoutKind();
    dropVariants.dismiss();
    workAreas::select(workAreas::find(puvali) ? puvali : QString());
    return true;
}

void tisk::whenClosed() {
    // The selection is restored before the deferred print or the newer manager starts, so both
    // begin from the caller's table and not from the variants' rows.
    workAreas::close(reportcur);
    workAreas::select(workAreas::find(puvali) ? puvali : QString());
    if (posttisk)
        deferredPrint();
    // By now aktsoubor is the alias in use, which init may have filled in, so the newer manager
    // gets the same data even when the caller named none.
    if (prepni)
        showWindow("tisk8", {baserepo, aktsoubor, basefor, uniqueName(), false});
}

// What the window shows

void tisk::takeVariant(int index) {
    // The index must lie within variants_. Outputs use both the index, for the variant's title in
    // a mail, and the copied fields, so they have to change together here.
    chosen_ = index;
    const ReportVariant& variant = variants_[std::size_t(index)];
    aktrepo = variant.modif;
    typvystupu = variant.typ;
    predtiskem = variant.predtiskem;
    potisku = variant.potisku;
}

/// A variant whose layout file is missing cannot be picked.
void tisk::chooseVariant() {
    // The list box has already put the new code into aktrepo, while chosen_ still points to the
    // previous variant. Should two variants share a code, the first is taken.
    const auto picked = std::ranges::find(variants_, aktrepo, &ReportVariant::modif);
    if (picked == variants_.end())
        return;
    const QString file = layoutPath(picked->modif, picked->typ);
    if (!fileExists(file)) {
        // The variable tisksoubor is lent for the message and ends with this block.
        const Scope lent{{"tisksoubor", file}};
        Chyba("SYTISK", 2);
        // Puts the list back on the variant still in force, so that aktrepo does not name a layout
        // whose kind and formulas were never taken.
        aktrepo = chosen_ >= 0 ? variants_[std::size_t(chosen_)].modif : QString();
        control("aktrepo").setFocus();
        return;
    }
    takeVariant(int(picked - variants_.begin()));
    labelShown_ = picked->isLabel();
    // This also resets the output kind, so a kind that the user chose before does not survive a
    // change of variant.
    applyLayoutKind();
}

/// A text template is copied to its target, and so has no printer, copies or pages, and no "A".
void tisk::applyLayoutKind() {
    const bool text = isText();
    for (OlderOutputKind& kind : output_) {
        // The backslash changes only when the state differs from the one wanted, so repeated calls
        // neither add a second one nor cut a letter. For a text template "Printer" becomes
        // "\Printer", and a later report turns it back.
        if (kind.code == u"A" && text != kind.disabled())
            kind.popis = text ? "\\" + kind.popis : kind.popis.mid(1);
    }
    // A text template goes as it stands: into a text file unless the user names a device.
    typout = text ? QString("B") : output_.front().code;
    // Setting typout in code needs this call as well, to drop a file name that the new kind does
    // not use.
    takeOutputKind();
}

void tisk::takeOutputKind() {
    // After a change to a printer or device the file must be picked anew: print refuses "B", and
    // "G" that is not mailed, while soubor is empty.
    if (!writesFile())
        soubor.clear();
}

bool tisk::outputChosen(int index) {
    // An index outside the list means that no row is chosen and passes as valid; just a disabled
    // row is refused.
    return index < 0 || index >= int(output_.size()) || !output_[std::size_t(index)].disabled();
}

// The pointer leads into output_ and holds while that vector is unchanged. It is null when no kind
// has the code, and the outputs then take typout itself as the device name.
const OlderOutputKind* tisk::outputKind() const {
    const auto kind = std::ranges::find(output_, typout, &OlderOutputKind::code);
    return kind == output_.end() ? nullptr : &*kind;
}

bool tisk::mailsOutput() const {
    // The kind is tested again because email keeps its tick when the user goes on to a printer or
    // a text file.
    return email && (typout == u"G" || typout == u"H") && registry().hasRoutine("sendform");
}

void tisk::vyber() {
    const QString extension = typout == u"G" ? "rtf" : typout == u"H" ? "html" : QString();
    // The dialog starts at the file picked last, or else at "soubor" in the folder from the user's
    // row. For a text file no extension is given.
    const std::optional<QString> file = prompter().askPath(
        {.kind = FileRequest::Save,
         .title = "Název souboru:",
         .path = soubor.isEmpty() ? asFolder(userRow()[sylusk::pathexp]) + "soubor" : soubor,
         .extensions = extension});
    // Cancelling keeps the earlier choice.
    if (file)
        soubor = resolvePath(*file);
}

// The buttons

void tisk::editLayout() {
    if (!variantReady(true))
        return;
    const QString caption = "Úprava tiskového formuláře " + aktrepo;
    // Reports and labels go to the designer as a folder and code with the kind given apart,
    // whereas a text template is edited as plain text in its own file.
    if (!isText()) {
        report::designLayout(asFolder(session().gpathw) + aktrepo, typvystupu, caption);
        return;
    }
    const QString file = layoutFile();
    // Cancelling writes nothing. What is saved replaces the template itself, so the next preview
    // or print that copies it shows the change.
    if (const std::optional<QString> text = prompter().editText({.title = caption, .text = readText(file)}))
        writeText(file, *text);
}

/// The choice is the user's own setting, which the newer manager reads at its next start too.
void tisk::switchManager() {
    setOwnSetting("OLDTISK", "F");
    // The flag has to be set before the window closes, because whenClosed reads it to open the
    // newer manager.
    prepni = true;
    zavrit();
}

} // namespace tavelorn
