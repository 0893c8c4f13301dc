#include "output/older/older_print_manager.h"

#include "codelists/launchers/printing.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "output/mail/mail_routines.h"
#include "output/manager/output_files.h"
#include "output/manager/print_job.h"
#include "output/older/plain_text.h"
#include "output/writers/banded_files.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/report/preview.h"
#include "platform/report/printer.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

const RightPlace wholeSystem{.module = "SY"};

/// The group formula that a before-print formula or the caller has set; empty when none.
QString groupFormula() {
    const std::optional<Value> group = variables::find("SKUP_TISK");
    return group && group->is(ValueType::Text) ? group->text().trimmed() : QString();
}

bool mailsAutomatically() {
    const std::optional<Value> automatic = variables::find("EMAIL_AUTO");
    return automatic && automatic->is(ValueType::Logical) && automatic->logical();
}

void evaluate(const QString& formula) {
    if (!formula.trimmed().isEmpty())
        Formula(formula).evaluate();
}

/// The pages that the range asks for.
report::Document inRange(report::Document document, bool range, int first, int last) {
    if (!range)
        return document;
    std::vector<report::Page> kept;
    for (int page = std::max(1, first); page <= last && page <= int(document.pages.size()); ++page)
        kept.push_back(std::move(document.pages[std::size_t(page - 1)]));
    document.pages = std::move(kept);
    return document;
}

} // namespace

bool tisk::variantReady(bool needsLayout) const {
    if (chosen_ < 0) {
        Chyba("TISK", 2);
        return false;
    }
    if (needsLayout && !fileExists(layoutFile())) {
        Chyba("TISK", 1);
        return false;
    }
    return true;
}

QString tisk::layoutFile() const {
    return layoutPath(aktrepo, typvystupu);
}

PrintJob tisk::job() const {
    const bool labels = typvystupu == u"L";
    return {.layouts = {aktrepo},
            .labels = labels,
            .alias = printed_,
            .condition = basefor,
            .firstLabel = labels ? labelod : 1};
}

/// A fresh text file for a text template, by the base name that the formulas around the print write and
/// remove it by; empty for a report or labels.
QString tisk::freshTextFile() {
    textFile_ = isText() ? resolvePath(DocName(".PRT") + ".PRT") : QString();
    return baseNameOf(textFile_);
}

/// The formula before the print; a text template without one is copied.
void tisk::prepare() {
    toFirstRow();
    const Selection data(aktsoubor);
    if (!predtiskem.trimmed().isEmpty())
        Formula(predtiskem).evaluate();
    else if (isText())
        copyFile(layoutFile(), textFile_);
    takePrintedTable();
}

/// A formula before the print that makes the report's data leaves it selected, and that is what prints.
void tisk::takePrintedTable() {
    const QString selected = workAreas::selected();
    printed_ = selected.isEmpty() ? aktsoubor : selected;
}

void tisk::afterPrint() {
    const Selection data(aktsoubor);
    if (!potisku.trimmed().isEmpty())
        Formula(potisku).evaluate();
    else if (isText())
        removeFile(textFile_);
}

void tisk::ukazka() {
    if (!variantReady(true))
        return;
    // The formula after the print removes the text file by the same name as the one before it wrote it.
    const Scope lent{{"pFor", basefor},
                     {"_strana", "(Pokračování ...)"},
                     {"_ukazka", true},
                     {"_jmenosouboru", freshTextFile()}};
    prepare();
    const QString caption = "Ukázka před tiskem";
    if (isText()) {
        prompter().editText({.title = caption, .text = readText(textFile_), .readOnly = true});
    } else if (const auto window = Window::create<report::Preview>(
                   inRange(renderJob(job()), strany == 2, odstr, dostr), caption)) {
        window->showModal();
    }
    afterPrint();
    workAreas::select(workAreas::find(puvali) ? puvali : QString());
}

void tisk::print() {
    if (!variantReady(false))
        return;
    if ((typout == u"B" || typout == u"G") && soubor.isEmpty() && !(typout == u"G" && mailsOutput())) {
        Chyba("EXPORT", 10);
        return;
    }
    if (!variantReady(true))
        return;
    mailsAsked_ = mailsSent_ = 0;
    if (typout == u"G" || typout == u"H")
        rtfOutput(typout == u"H");
    else
        printOutput();
    // Where the user was to mail the output and nothing went, he comes back for another try; once some of
    // the group's mails went, another run would send them twice.
    if (mailsAsked_ > 0 && mailsSent_ == 0)
        return;
    zavrit();
}

// RTF and HTML

/// A formula before the print and the layout's headers read the data's first row: an earlier output or
/// preview left it at its end.
void tisk::toFirstRow() const {
    if (Cursor* data = workAreas::find(aktsoubor))
        data->top();
}

void tisk::rtfOutput(bool html) {
    const Scope lent{{"pFor", basefor}};
    toFirstRow();
    {
        const Selection data(aktsoubor);
        evaluate(predtiskem);
        takePrintedTable();
    }
    if (const QString group = groupFormula(); !group.isEmpty()) {
        writeGroups(group, html);
    } else {
        const bool temporary = soubor.isEmpty();
        // A page is named as what it is, whichever writer made it.
        const QString file = temporary ? unnamedFile("data", html) : soubor;
        writeOne(file, html, temporary);
    }
    if (variables::exists("SKUP_TISK"))
        variables::release("SKUP_TISK");
    {
        const Selection data(aktsoubor);
        evaluate(potisku);
    }
    workAreas::select(workAreas::find(puvali) ? puvali : QString());
}

void tisk::writeOne(const QString& file, bool html, bool temporary) {
    const Selection data(printed_);
    // The layout's headers show the first row.
    workAreas::get(printed_).top();
    const report::DataScope scope{
        .fromCurrent = false, .condition = printCondition(basefor), .whileHolds = {}};
    const bool written =
        html ? writeHtmlFile(layoutFile(), file, scope) : writeRtfFile(layoutFile(), file, scope);
    if (written)
        sendform(file, addressOnRow(), false, temporary);
}

/// A file for each run of rows with one value of the group formula, named after the value, mailed to the
/// address that the row gives.
void tisk::writeGroups(const QString& group, bool html) {
    const Selection data(printed_);
    Cursor& rows = workAreas::get(printed_);
    const Formula condition = printCondition(basefor), grouping(group);
    const bool automatic = mailsAutomatically();
    const bool temporary = soubor.isEmpty();
    rows.top();
    while (!rows.atEnd()) {
        if (!condition.holds()) {
            workAreas::skipRelated(printed_);
            continue;
        }
        const Value value = grouping.evaluate();
        const QString name = value.is(ValueType::Text) ? value.text().trimmed() : value.toDisplay();
        const QString safe = safeFileName(name);
        const QString file = temporary ? unnamedFile(safe.isEmpty() ? QString("data") : safe, html) : soubor;
        const QString address = addressOnRow();
        const Scope lent{{"_hodnota", value}};
        const Formula sameGroup = Formula("(" + group + ") == tisk_skupina").with("tisk_skupina", value);
        const report::DataScope scope{.fromCurrent = true, .condition = condition, .whileHolds = sameGroup};
        const RecordNumber first = rows.recordNumber();
        const bool written =
            html ? writeHtmlFile(layoutFile(), file, scope) : writeRtfFile(layoutFile(), file, scope);
        if (written)
            sendform(file, address, automatic && !address.isEmpty(), temporary);
        // A writer that could not make its file has not moved: the group is passed over here.
        while (!rows.atEnd() && rows.recordNumber() == first && sameGroup.holds())
            workAreas::skipRelated(printed_);
    }
}

/// A file that goes into a mail is written where nobody can have planted a file or a link under its name; one
/// that is not mailed stays in the temporary folder.
QString tisk::unnamedFile(const QString& name, bool html) const {
    const QString extension = html ? "html" : "rtf";
    return mailsOutput() ? mailedOutputPath(extension, name)
                         : asFolder(session().gpatht) + name + "." + extension;
}

/// The one place where an output goes to the mail: the check box is offered only where sending is built.
void tisk::sendform(const QString& file, const QString& address, bool automatic, bool temporary) {
    if (!mailsOutput())
        return;
    const QString subject = chosen_ >= 0 ? variants_[std::size_t(chosen_)].popis : QString();
    const QString path = resolvePath(file);
    ++mailsAsked_;
    if (mailOutput(subject, subject, path, address, automatic, temporary))
        ++mailsSent_;
    if (temporary)
        removeMailedOutput(path);
}

/// What URCI_ADRESU gives on the printed table's current row; empty when it is no text or gives none.
QString tisk::addressOnRow() const {
    const std::optional<Value> formula = variables::find("URCI_ADRESU");
    if (!formula || !formula->is(ValueType::Text) || formula->text().trimmed().isEmpty())
        return {};
    const Value address = Formula(formula->text()).evaluate();
    return address.is(ValueType::Text) ? address.text().trimmed() : QString();
}

// Printers, text files and devices

bool tisk::deferPrint() {
    if (typout == u"B" || !Ispris("TISKNIPO", wholeSystem))
        return false;
    posttisk = true;
    waitcas = 0;
    tisktime_ = 0;
    return true;
}

void tisk::deferredPrint() {
    TISKNIREPORT({.layout = aktrepo,
                  .type = typvystupu,
                  .alias = aktsoubor,
                  .scope = basefor,
                  .before = predtiskem,
                  .after = potisku,
                  .asPdf = false});
}

void tisk::printOutput() {
    if (deferPrint())
        return;
    const Scope lent{{"pFor", basefor}, {"_strana", "(Pokračování ...)"}, {"_jmenosouboru", freshTextFile()}};
    prepare();
    if (isText()) {
        printText();
    } else if (const QString group = groupFormula(); !group.isEmpty() && typvystupu == u"R") {
        printGroups(group);
        variables::release("SKUP_TISK");
    } else {
        printDocument(renderJob(job()));
    }
    afterPrint();
    workAreas::select(workAreas::find(puvali) ? puvali : QString());
}

/// A print for each run of rows with one value of the group formula.
void tisk::printGroups(const QString& group) {
    const Selection data(printed_);
    Cursor& rows = workAreas::get(printed_);
    const Formula condition = printCondition(basefor), grouping(group);
    PrintJob groupJob = job();
    const QString holds = condition.isEmpty() ? QString(".T.") : condition.text();
    groupJob.condition = "(" + holds + ") .AND. (" + group + ") == m.tisk_skupina";
    for (rows.top(); !rows.atEnd();) {
        if (!condition.holds()) {
            workAreas::skipRelated(printed_);
            continue;
        }
        const Value value = grouping.evaluate();
        const Scope lent{{"_hodnota", value}, {"tisk_skupina", value}};
        const RelatedPlace here(printed_);
        report::Document pages = renderJob(groupJob);
        here.restore();
        printDocument(std::move(pages));
        const Formula sameGroup = Formula("(" + group + ") == tisk_skupina").with("tisk_skupina", value);
        while (!rows.atEnd() && sameGroup.holds())
            workAreas::skipRelated(printed_);
    }
}

/// To the chosen printer, into the chosen text file, or to the device that the output kind names: a printer
/// of that name, else a file.
void tisk::printDocument(report::Document document) {
    const bool dialog = dlgtisk && typout != u"B";
    document = inRange(std::move(document), strany == 2 && !dialog, odstr, dostr);
    if (typout == u"B") {
        writeText(resolvePath(soubor), textOfPages(document));
        return;
    }
    report::PrintRequest request{.printer = {}, .file = {}, .askFirst = dialog, .copies = dialog ? 1 : kopie};
    if (typout == u"A") {
        const qsizetype shown = tiskarny.indexOf(aktprint);
        request.printer = shown >= 0 ? printerNames_[shown] : report::installedPrinters().defaultName;
    } else {
        const QString device = outputKind() ? outputKind()->caption() : typout;
        if (!printerNames_.contains(device, Qt::CaseInsensitive)) {
            writeText(resolvePath(device), textOfPages(document));
            return;
        }
        request.printer = device;
    }
    if (request.printer == report::filePrinter) {
        const std::optional<QString> file = askOutputFile("pdf");
        if (!file)
            return;
        request.file = resolvePath(*file);
        request.askFirst = false;
    }
    report::printPages(document, request);
    if (dialog)
        waitAMoment();
}

/// A text template is copied to its target as it stands.
void tisk::printText() {
    if (typout == u"B") {
        copyFile(textFile_, resolvePath(soubor));
        return;
    }
    const QString device = outputKind() ? outputKind()->caption() : typout;
    if (printerNames_.contains(device, Qt::CaseInsensitive))
        report::printPages(pagesOfText(readText(textFile_), aktrepo),
                           {.printer = device, .file = {}, .askFirst = false, .copies = 1});
    else
        copyFile(textFile_, resolvePath(device));
}

} // namespace tavelorn
