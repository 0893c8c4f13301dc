/*
 * Drives a modal print window from the choice of a report variant to its finished output. Controls
 * write straight into members, and takeOutputKind turns two of them into typ_tisku, which selects
 * the branch that the next tiskni run takes. Each run prepares the data, builds a PrintJob and
 * hands it to produce, which previews, prints or writes a file and mails it if asked. Formulas
 * stored with the variant run around that step and may change the manager's own state. The layout
 * must exist before init, which fills the list and makes the first run; whenClosed then gives the
 * caller its selection back.
 */
#include "output/manager/print_manager.h"

#include "codelists/launchers/printing.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/syprav.h"
#include "output/mail/mail_routines.h"
#include "output/manager/output_files.h"
#include "output/manager/own_settings.h"
#include "output/manager/pdf_signing.h"
#include "output/manager/print_job.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/forms/timer.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/report/designer/layout_designer.h"
#include "platform/report/html.h"
#include "platform/report/pdf.h"
#include "platform/report/preview.h"
#include "platform/report/rtf.h"
#include "platform/report/tiff.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/error.h"
#include "platform/values/name.h"
#include "ui/windows/captions.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// The preview shows a whole page beside the choices.
constexpr int previewZoom = 32;

// The place under which rights and system-wide settings are asked for throughout this window.
const RightPlace wholeSystem{.module = "SY"};

// The captions must equal the items of the "sbtyp" combo box letter for letter: takeOutputKind
// compares them exactly, so "TIF" and "+TIF" stay apart, and a caption without a pair here would
// leave the output at the printer.
const std::pair<const char*, PrintOutput> fileKinds[]{
    {"PDF", PrintOutput::Pdf},   {"TIF", PrintOutput::Tiff}, {"+TIF", PrintOutput::TiffAdded},
    {"HTML", PrintOutput::Html}, {"XML", PrintOutput::Xml},  {"RTF", PrintOutput::Rtf},
};

// A blank `where` adds no line: a failed run without a condition shows two lines, one with a
// condition shows three.
void showFailure(const QString& what, const QString& reason, const QString& where) {
    QString text = what + "\r" + reason;
    if (!where.trimmed().isEmpty())
        text += "\r" + where.trimmed();
    prompter().ask({.text = text, .title = "Chyba", .icon = MessageIcon::Stop});
}

// Asked once, while the buttons are laid out; the button's visibility test keeps the answer and
// does not seek again.
bool isDefined(const QString& right) {
    return openTable(syprav::table, "pravo").seek("SY", "", right, "L");
}

} // namespace

// The report code is put into capitals without outer blanks here, but a blank alias is only
// replaced in init, where the caller's selection is known.
tisk8::tisk8(QString report, QString alias, QString condition, QString name, bool asPdf)
    : PrintManagerWindow(condition), baserepo(upper(report.trimmed())), aktsoubor(std::move(alias)),
      name_(std::move(name)), asPdf_(asPdf) {}

tisk8::~tisk8() = default;

// The window

Layout tisk8::layout() {
    return Column{
        Row{Column{variantList().stretch(1), outputChoice()}.stretch(1), previewPanel()}.stretch(1),
        buttons(),
    };
}

Layout tisk8::variantList() {
    ListBox& list =
        field<ListBox>("format").columns({{"Formulář", 40}, {"Kód", 10}}).lines(12).activated([this] {
            chooseVariant(control<ListBox>("format").currentIndex());
        });
    return Column{label("Výběr formuláře proveďte dvojím kliknutím na příslušném řádku"),
                  Layout(list).stretch(1)};
}

Layout tisk8::outputChoice() {
    Control& kinds = field<ComboBox>("sbtyp", sbtyp)
                         .items({"PDF", "TIF", "+TIF", "HTML", "XML", "RTF"})
                         .width(8)
                         .enabled([this] { return toFile(); })
                         .changed([this] { takeOutputKind(); });
    // The last page is never below the first: what "od" holds is the least that "do" takes.
    Control& from = field<Spinner>("odstr", odstr).range(1, 999).width(5).changed([this] {
        // Touching either page box also switches the choice from all pages to the range. Raising
        // the first page drags the last one along: with "do" at 3, setting "od" to 5 limits "do"
        // to 5 through 999 and makes it 5.
        strany = 2;
        control<Spinner>("dostr").range(odstr, 999);
        dostr = std::max(dostr, odstr);
    });
    Control& to = field<Spinner>("dostr", dostr).range(1, 999).width(5).changed([this] { strany = 2; });
    return Group{
        "Výstup",
        Form{
            {field<OptionGroup>("vystup", vystup)
                 .options({"\\<tiskárna", "\\<soubor"})
                 .horizontal()
                 .changed([this] { takeOutputKind(); }),
             "typ souboru", kinds},
            {"Tiskárna",
             label([this] { return aktprint; }).named("tiskarna").enabled([this] { return !toFile(); })},
            // A range of pages is a file's: with the printer it is not there at all.
            {"Rozsah tisku", Row{field<OptionGroup>("strany", strany).options({"Vše", "od"}).horizontal(),
                                 from, "do", to, spacer()}
                                 .visible([this] { return toFile(); })},
            {"tisknout od štítku", field<Spinner>("labelod", labelod).range(1, 999).width(5).visible([this] {
                 return typvystupu == u"L";
             })},
        },
        field<CheckBox>("vychozi", vychozi).caption("Automatický tisk na výchozí tiskárnu").enabled([this] {
            return !toFile();
        }),
        field<CheckBox>("email", email).caption("Po uložení odeslat \\<e-mailem").visible([] {
            return registry().hasRoutine("sendform");
        }),
        Row{field<CheckBox>("podpis", podpis).caption("Podpis"),
            field<CheckBox>("videt", videt).caption("Viditelný"), spacer()}
            .visible([this] { return offersSignature(); }),
    };
}

Layout tisk8::previewPanel() {
    // Until this has run sheet_ is null, and renderPreview and goToPage use it directly, so no
    // preview may be rendered before the layout is built.
    sheet_ = &make<report::PageSheet>(preview_).named("prv");
    const auto pageText = [this] {
        return max_strana == 0 ? QString("Bez náhledu")
                               : QString("Strana %1 z %2").arg(akt_strana).arg(max_strana);
    };
    return Column{
        Layout(*sheet_).stretch(1),
        Row{spacer(),
            iconButton("pred", "go-previous", "Předchozí strana", [this] { goToPage(akt_strana - 1); })
                .enabled([this] { return akt_strana > 1; }),
            label(pageText),
            iconButton("za", "go-next", "Další strana", [this] { goToPage(akt_strana + 1); }).enabled([this] {
                return akt_strana > 0 && akt_strana < max_strana;
            }),
            iconButton("lupa", "zoom-in", "Zvětšený náhled", [this] { zoomedPreview(); }).enabled([this] {
                return max_strana > 0;
            }),
            spacer()},
    };
}

Layout tisk8::buttons() {
    return Buttons{
        button("command1", "Přepnout správce tisku", [this] { switchManager(); }).visible([] {
            return registry().hasClass("tisk");
        }),
        button(
            "command2",
            [this] {
                return QString(savesAttachments_.value_or(true) ? "Uložit přílohu" : "Neukládat přílohu");
            },
            [this] { toggleSavingAttachments(); })
            .visible(
                [defined = isDefined("ULNEZSEND")] { return defined && registry().hasRoutine("sendform"); }),
        button("uprava", "Úprava", [this] { editLayout(); })
            .icon("document-edit")
            .visible([] { return Ispris("UPRTISK", wholeSystem); })
            .enabled([this] { return chosen_ >= 0; }),
        spacer(),
        button("tisk", "\\<Tisk", [this] { print(); }).icon("document-print").asDefault(),
        button("konec", CB_KONEC, [this] { finish(); }).asCancel(),
    };
}

bool tisk8::init() {
    // Taken before anything here opens or selects an area, because whenClosed selects this alias
    // again.
    puvali = workAreas::selected();
    // A caller that names no alias prints what it has selected.
    if (aktsoubor.trimmed().isEmpty())
        aktsoubor = puvali;
    std::optional<ReportChoice> choice = findReport(baserepo);
    if (!choice)
        return false;
    variants_ = std::move(choice->variants);
    reportcur = uniqueName();
    // The rows now belong to the work areas and are reached by name only, so each way out has to
    // close reportcur: the guard below while init runs, whenClosed afterwards.
    workAreas::add(reportcur, std::move(*choice->rows));
    // A manager that does not stay open takes its list of variants with it.
    auto dropVariants = qScopeGuard([this] { workAreas::close(reportcur); });
    Items items;
    // The list keeps the order of variants_, as chooseVariant uses the row's index directly as an
    // index into that vector.
    for (const ReportVariant& variant : variants_)
        items.add({variant.popis, variant.modif});
    ListBox& list = control<ListBox>("format").items(std::move(items));
    // Without an initial variant chosen_ stays -1 and multirepo empty, and the first run below
    // then renders nothing. With one, the first run prints the requested code alone; layoutChain
    // comes in once the user chooses a variant.
    if (choice->initial) {
        chosen_ = int(*choice->initial);
        takeVariant(variants_[std::size_t(chosen_)]);
        multirepo = {baserepo};
        list.setCurrentIndex(chosen_);
    }

    tiskarny = report::installedPrinters();
    // Tested ahead of the asPdf_ branch, so even a run that only writes a PDF needs an installed
    // printer.
    if (tiskarny.names.isEmpty()) {
        Chyba("SYTISK", 4);
        return false;
    }
    aktprint = tiskarny.defaultName;
    vychozi = Ispris("DEFPRINT", wholeSystem);
    readClosingSettings();
    // Remembered only to decide whether the signature boxes are shown; writePdfOutput asks canSign
    // again when it signs.
    certificateUsable_ = canSign(signingCertificateFile());

    akt_strana = 1;
    if (!asPdf_) {
        setPublicName(name_.trimmed().isEmpty() ? QString("tisk8") : name_.trimmed());
        typ_tisku = PrintOutput::Preview;
        tiskni(true);
        // Dismissed only after the first run, so that an exception leaving tiskni still closes the
        // list of variants. From here on whenClosed does it.
        dropVariants.dismiss();
        return true;
    }
    typ_tisku = PrintOutput::Pdf;
    tiskni(true);
    waitAMoment();
    // The PDF is written: the manager has nothing more to show.
    return false;
}

void tisk8::whenClosed() {
    workAreas::close(reportcur);
    // The caller's alias may have been closed in the meantime, for instance by a report's formula;
    // then no alias is named for selection. This precedes the older manager, which thus starts
    // from the caller's selection.
    workAreas::select(workAreas::find(puvali) ? puvali : QString());
    if (prepni)
        showOlderPrintManager(baserepo, aktsoubor, basefor, name_);
}

// Copies the fields instead of referring to the variant: a before-print formula may change these
// members, and choosing the variant again brings back the values of the catalogue.
void tisk8::takeVariant(const ReportVariant& variant) {
    report_sb = variant.modif;
    predtiskem = variant.predtiskem;
    potisku = variant.potisku;
    typvystupu = variant.typ;
}

void tisk8::chooseVariant(int index) {
    // Also turns away the -1 of a list without a current row.
    if (index < 0 || index >= int(variants_.size()))
        return;
    chosen_ = index;
    takeVariant(variants_[std::size_t(index)]);
    multirepo = layoutChain(variants_[std::size_t(index)]);
    // The old preview has to go before the run, since produce renders one only while hasPreview_
    // is false; otherwise the pages of the previous variant would stay on show.
    hasPreview_ = false;
    preview_ = {};
    max_strana = akt_strana = 0;
    typ_tisku = PrintOutput::Preview;
    tiskni();
    // A preview run leaves typ_tisku at the printer. Reading the controls again restores the
    // user's choice: with "soubor" and "RTF" set, the next print writes RTF instead of going to
    // the printer.
    takeOutputKind();
    refresh();
}

void tisk8::takeOutputKind() {
    typ_tisku = PrintOutput::Printer;
    if (!toFile())
        return;
    for (const auto& [caption, kind] : fileKinds) {
        if (sbtyp == QLatin1String(caption))
            typ_tisku = kind;
    }
}

bool tisk8::mailsOutput() const {
    // The routine is asked for as well as the box, because a hidden check box still keeps its
    // value in `email`.
    return email && registry().hasRoutine("sendform");
}

bool tisk8::offersSignature() const {
    return toFile() && typ_tisku == PrintOutput::Pdf && certificateUsable_;
}

void tisk8::goToPage(int page) {
    // Besides having nothing to show, std::clamp must not be called with an upper bound below the
    // lower one.
    if (max_strana == 0)
        return;
    // Pages count from 1 here and from 0 in the sheet. Of five pages, 3 shows index 2, 0 becomes
    // page 1 and 9 becomes page 5.
    akt_strana = std::clamp(page, 1, max_strana);
    sheet_->show(akt_strana - 1, previewZoom);
    refresh();
}

// The run

void tisk8::tiskni(bool first) {
    if (multirepo.isEmpty()) {
        // No variant is chosen: nothing is rendered or printed until the user chooses one.
        if (typ_tisku == PrintOutput::Preview)
            typ_tisku = PrintOutput::Printer;
        return;
    }
    forgetDriverSettings({.layouts = multirepo, .labels = typvystupu == u"L"});
    const Selection selection(aktsoubor);
    // A before-print formula may read the data's current row, as the print of a document's own figures
    // does; the run of the layout before it left the data at its end.
    if (Cursor* data = workAreas::find(aktsoubor))
        data->top();
    // A report data generator before printing leaves its result selected, and that is what is printed; the
    // next run starts from the data and the condition that the manager was made with again.
    QString alias = aktsoubor;
    // Copied before the formula runs, so a formula that assigns _tisk_basefor does not alter the
    // condition of this run's job.
    const QString condition = basefor;
    // Decided before produce, which changes both hasPreview_ and typ_tisku, so that the formulas
    // before and after printing run together or not at all. The first preview runs them and a
    // later print to the printer runs them again, but a TIFF after a preview does not, as it
    // reuses the preview's pages.
    const bool formulasRun = !hasPreview_ || typ_tisku == PrintOutput::Printer ||
                             typ_tisku == PrintOutput::Html || typ_tisku == PrintOutput::Xml ||
                             typ_tisku == PrintOutput::Pdf || typ_tisku == PrintOutput::Rtf;

    bool prepared = true;
    if (formulasRun && !predtiskem.trimmed().isEmpty()) {
        try {
            runBeforePrint(first);
            // The formula's result is recognised by being the selected area. If nothing is
            // selected afterwards, the manager's own data is printed.
            if (const QString selected = workAreas::selected(); !selected.isEmpty())
                alias = selected;
        } catch (const Error& error) {
            showFailure("Vznikla chyba při přípravě tisku", error.message(), predtiskem);
            // Nothing is produced from data that was only half prepared.
            prepared = false;
        }
    }
    if (prepared) {
        // Built after the formula, so it takes the layouts and the kind that the formula may have
        // changed. The label position counts for labels only; any other kind starts at 1 whatever
        // the box holds.
        const PrintJob job{.layouts = multirepo,
                           .labels = typvystupu == u"L",
                           .alias = alias,
                           .condition = condition,
                           .firstLabel = typvystupu == u"L" ? labelod : 1,
                           .widenedFields = true};
        try {
            // Lives inside the try block, so it has ended before the failure message is shown.
            const BusyCursor busy;
            produce(job);
        } catch (const Error& error) {
            showFailure("Vznikla chyba při generování sestavy", error.message(), condition);
        }
    }
    if (formulasRun && !potisku.trimmed().isEmpty()) {
        // The after-print formula works on the rows that were printed, which may be the
        // before-print formula's result and not aktsoubor.
        const Selection data(alias);
        Formula(potisku).evaluate();
    }
}

/// The formula and what it calls see the manager's state under these names, and may change it.
void tisk8::runBeforePrint(bool first) {
    // The list of layouts is lent as an array of its own, not bound to multirepo, and therefore
    // has to be read back from the scope after the evaluation.
    std::vector<Value> codes(multirepo.begin(), multirepo.end());
    int copies = 1;
    const Scope lent{{"_tisk_multirepo", Value(Array(std::move(codes)))},
                     Variable::boundTo("_tisk_report_sb", report_sb),
                     Variable::boundTo("_tisk_predtiskem", predtiskem),
                     Variable::boundTo("_tisk_potisku", potisku),
                     Variable::boundTo("_tisk_typvystupu", typvystupu),
                     Variable::boundTo("_tisk_baserepo", baserepo),
                     Variable::boundTo("_tisk_aktsoubor", aktsoubor),
                     Variable::boundTo("_tisk_basefor", basefor),
                     {"_tisk_reportcur", reportcur},
                     Variable::boundTo("_tisk_kopie", copies),
                     // As formulas of the catalogue know printers: in capitals, after a blank.
                     {"_tisk_tiskarna", " " + aktprint.toUpper()},
                     {"_tisk_prvni", first},
                     // A formula that records what is sent waits for the output that is sent.
                     {"_tisk_nahled", typ_tisku == PrintOutput::Preview}};
    Formula(predtiskem).evaluate();
    const Value job = lent["_tisk_multirepo"];
    // If the formula left something other than an array under the name, the layouts stay as they
    // were. Blank entries are dropped and the rest trimmed: "A ", "" and "B" become the two
    // layouts "A" and "B".
    if (job.is(ValueType::Array)) {
        multirepo.clear();
        for (const Value& code : job.array())
            if (!code.text().trimmed().isEmpty())
                multirepo << code.text().trimmed();
    }
}

void tisk8::produce(const PrintJob& job) {
    switch (typ_tisku) {
    case PrintOutput::Preview:
        if (!hasPreview_)
            renderPreview(job);
        goToPage(1);
        // The preview is a single step: the next run is meant for the printer unless
        // takeOutputKind sets another kind.
        typ_tisku = PrintOutput::Printer;
        return;
    case PrintOutput::Printer: return printOutput(job);
    case PrintOutput::Tiff: return writeTiffOutput(job, false);
    case PrintOutput::TiffAdded: return writeTiffOutput(job, true);
    case PrintOutput::Html: return writeFileOutput(job, "html");
    case PrintOutput::Xml: return writeFileOutput(job, "xml");
    case PrintOutput::Pdf: return writePdfOutput(job);
    case PrintOutput::Rtf: return writeFileOutput(job, "rtf");
    }
}

/// The notice stands while the layouts are rendered, not while the user chooses a file.
report::Document tisk8::rendered(const PrintJob& job) {
    prompter().notify("Moment prosím, ...");
    // A guard, because renderJob throws when a layout fails and the notice must go then too.
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    return renderJob(job);
}

void tisk8::renderPreview(const PrintJob& job) {
    preview_ = rendered(job);
    // Set only after rendering has succeeded, so a failed attempt is not taken for a finished
    // preview.
    hasPreview_ = true;
    max_strana = int(preview_.pages.size());
    akt_strana = max_strana > 0 ? 1 : 0;
    sheet_->show(0, previewZoom);
}

void tisk8::printOutput(const PrintJob& job) {
    report::PrintRequest request{.printer = aktprint, .file = {}, .askFirst = !vychozi, .copies = 1};
    if (request.printer == report::filePrinter) {
        // There is nothing to choose in a print dialog: only where the file goes.
        const std::optional<QString> file = askOutputFile("pdf");
        if (!file) {
            // Tells print() to keep the window open. The same holds for the other outputs that end
            // without a file.
            declined_ = true;
            return;
        }
        request.file = resolvePath(*file);
        request.askFirst = false;
    }
    report::printPages(rendered(job), request);
}

void tisk8::writePdfOutput(const PrintJob& job) {
    std::optional<QString> file;
    bool temporary = false;
    // When mailing, a file is kept only if the setting ULNEZSEND allows it: its name comes from
    // the variable, else from the user. Declining that question does not stop the run; like a
    // setting that is off, it leads to a temporary file. Without mailing, declining ends the run.
    if (mailsOutput()) {
        if (Ispris("ULNEZSEND", wholeSystem)) {
            file = lentText("_PDF_JMENO_SOUBORU");
            if (!file)
                file = askOutputFile("pdf", printedDocumentName());
        }
        if (!file) {
            file = mailedOutputPath("pdf");
            temporary = true;
        }
    } else {
        file = lentText("_PDF_JMENO_SOUBORU");
        if (!file)
            file = askOutputFile("pdf");
        if (!file) {
            declined_ = true;
            return;
        }
    }
    report::writePdf(rendered(job), resolvePath(*file),
                     {.pictureDpi = IsprisNumber("IMGDPI", wholeSystem).toInt()});
    // `podpis` keeps its value while its box is hidden, hence the new test of the certificate.
    // Signing comes before mailing, so that the signed file is the one sent.
    if (podpis && canSign(signingCertificateFile()))
        signPdf(*file, signingCertificate(), videt);
    mail(*file, temporary);
}

void tisk8::writeTiffOutput(const PrintJob& job, bool adding) {
    std::optional<QString> file;
    bool temporary = false;
    if (adding) {
        // The user's own existing file is extended, so it is never marked as temporary, even when
        // it is mailed; mail() would otherwise remove it.
        file = askExistingFile("tif");
    } else if (mailsOutput()) {
        file = mailedOutputPath("tif", hasPreview_ ? QString() : QString("dokument"));
        temporary = true;
    } else {
        file = askOutputFile("tif");
    }
    if (!file) {
        declined_ = true;
        return;
    }
    // TIFF is written from the preview's pages and rendered only if there are none, whereas the
    // printer, PDF, HTML and RTF render the job anew.
    if (!hasPreview_)
        renderPreview(job);
    report::TiffPages range{.append = adding};
    // With "od" 2 and "do" 4 the range is 2 to 4. With "Vše" the numbers in the boxes are ignored.
    if (strany == 2) {
        range.first = odstr;
        range.last = dostr;
    }
    report::writeTiff(preview_, resolvePath(*file), range);
    mail(*file, temporary);
}

void tisk8::writeFileOutput(const PrintJob& job, const QString& extension) {
    // Mailing alone decides here: a mailed file is always a temporary one, and the user is asked
    // for a name only when nothing is mailed.
    const bool temporary = mailsOutput();
    const std::optional<QString> file = temporary ? mailedOutputPath(extension) : askOutputFile(extension);
    if (!file) {
        declined_ = true;
        return;
    }
    const QString path = resolvePath(*file);
    if (extension == u"xml") {
        // XML does not pass through rendered(), so it puts up the notice itself.
        prompter().notify("Moment prosím, ...");
        const auto clear = qScopeGuard([] { prompter().clearNotice(); });
        writeJobXml(job, path);
    } else if (extension == u"html")
        report::writeHtml(rendered(job), path);
    else {
        // Changed in a copy, as only RTF needs the objects in this order and the job is the
        // caller's.
        PrintJob gathered = job;
        gathered.byBottomEdge = true;
        report::writeRtf(rendered(gathered), path);
    }
    mail(*file, temporary);
}

/// Only an output that was made goes on: every failure before this point has thrown. A file made for the mail
/// alone goes with its folder once the mail has gone or been given up.
void tisk8::mail(const QString& file, bool temporary) {
    if (!mailsOutput())
        return;
    const QString path = resolvePath(file);
    // Set up before the test for the file, so that a temporary output is also cleared away when
    // that test throws.
    const auto clean = qScopeGuard([&] {
        if (temporary)
            removeMailedOutput(path);
    });
    if (!fileExists(path))
        throw Error(QString("Tisk nevytvořil soubor %1, a proto se nic neodešle.").arg(path));
    const QString caption = chosen_ >= 0 ? variants_[std::size_t(chosen_)].popis : QString();
    // print() reads this flag after the run and keeps the window open if the mail did not go.
    unsent_ = !mailOutput(caption, caption, path, recipient(), false, temporary);
}

QString tisk8::recipient() const {
    // The variable holds the text of a formula that yields the address, not the address itself. If
    // it is absent, not a text or blank, the recipient is left empty.
    const std::optional<Value> formula = variables::find("URCI_ADRESU");
    if (!formula || !formula->is(ValueType::Text) || formula->text().trimmed().isEmpty())
        return {};
    return Formula(formula->text()).evaluate().text().trimmed();
}

// The buttons

/// A mail that the user left unsent, or that could not go, leaves the manager open for another try, and so
/// does a file that the user did not choose.
void tisk8::print() {
    // Cleared for each attempt, or one declined file would keep the window open after a later
    // print that succeeded.
    unsent_ = declined_ = false;
    tiskni();
    if (unsent_ || declined_)
        return;
    waitAMoment();
    zavrit();
}

void tisk8::editLayout() {
    if (chosen_ < 0)
        return;
    const QString caption =
        "Úprava tiskového formuláře " + report_sb + " - " + variants_[std::size_t(chosen_)].popis;
    // The designer is modal here, so that what was changed shows at once.
    report::designLayoutAndWait(asFolder(session().gpathw) + report_sb, typvystupu, caption);
    // Choosing the same variant again discards the old preview and renders the edited layout.
    chooseVariant(chosen_);
}

void tisk8::switchManager() {
    setOwnSetting("OLDTISK", "T");
    // Only a mark: whenClosed opens the older manager, once this window has closed its list of
    // variants.
    prepni = true;
    zavrit();
}

void tisk8::toggleSavingAttachments() {
    // The new state is the opposite of the stored one: a stored yes becomes "F", anything else
    // becomes "T". The member is kept in step because the button's caption is read from it.
    const bool saves = !meansYes(ownSetting("ULNEZSEND"));
    setOwnSetting("ULNEZSEND", saves ? "T" : "F");
    savesAttachments_ = saves;
}

void tisk8::zoomedPreview() {
    if (max_strana == 0)
        return;
    const QString caption = chosen_ >= 0 ? variants_[std::size_t(chosen_)].popis : report_sb;
    if (const auto zoomed = createDetail<report::Preview>("nahled", preview_, caption)) {
        // Opens the larger view at the page shown in the small one.
        zoomed->goToPage(akt_strana);
        zoomed->show();
    }
}

} // namespace tavelorn
