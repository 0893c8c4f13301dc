/*
 * Prints a layout file into an RTF or HTML file and tells the user when the file cannot be made.
 * `rtftisk` and `htmltisk` settle the layout name, the output name and the scope, then pass them
 * to `writeRtfFile` or `writeHtmlFile`, which can also be called directly with finished names.
 */
#include "output/writers/banded_files.h"

#include "output/manager/output_files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"

#include <chrono>

namespace tavelorn {
namespace {

QString layoutFileOf(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.toUpper().endsWith(".FRX") ? trimmed : trimmed + ".FRX";
}

void tellNotCreated(const QString& what) {
    prompter().ask({.text = what + "\rSe souborem se zřejmě pracuje\rnebo je určen pouze ke čtení.",
                    .title = "Chyba",
                    .icon = MessageIcon::Stop});
}

/// "40,00"
QString share(int done, int total) {
    // A total of zero counts as finished and gives "100,00", which also avoids dividing by it; 1
    // of 3 gives "33,33".
    return QString::number(total > 0 ? 100.0 * done / total : 100.0, 'f', 2).replace(u'.', u',');
}

/// The name that the caller gave, with the writer's extension, or one that the user chooses.
std::optional<QString> outputName(const QString& given, const QString& extension) {
    if (!given.trimmed().isEmpty())
        return withOutputExtension(given.trimmed(), extension);
    return askOutputFile(extension, "soubor");
}

} // namespace

QString withOutputExtension(const QString& name, const QString& extension) {
    // Only the file name is searched, so a dot in a folder's name does not count as an extension.
    // "zaloha.cervenec" has eight characters after the dot and gets the extension added;
    // "seznam.doc" has three and stays as it is, whatever the writer's format.
    const QString file = fileNameOf(name);
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot < 0 || file.size() - dot - 1 > 4)
        return name + "." + extension;
    return name;
}

bool writeRtfFile(const QString& layout, const QString& file, const report::DataScope& scope) {
    // Only a failure to create the output is turned into a message and false; any other exception,
    // such as one from reading the layout, goes on to the caller.
    try {
        report::writeBandedRtf(report::readLayout(resolvePath(layout)), resolvePath(file),
                               {.scope = scope, .plain = false, .progress = [](int done, int total) {
                                    prompter().notify("Zpracováno " + share(done, total) + " %");
                                }});
    } catch (const report::OutputNotCreated&) {
        tellNotCreated("Soubor nelze vytvořit.");
        return false;
    }
    prompter().notifyAndWait("Hotovo", std::chrono::seconds(3));
    return true;
}

// Unlike the RTF writer, this one reports no progress and shows no message on success, so a caller
// learns the outcome from the result.
bool writeHtmlFile(const QString& layout, const QString& file, const report::DataScope& scope, bool plain) {
    try {
        report::writeBandedHtml(report::readLayout(resolvePath(layout)), resolvePath(file),
                                {.scope = scope, .plain = plain, .progress = {}});
    } catch (const report::OutputNotCreated&) {
        tellNotCreated("Soubor " + file + " nelze vytvořit.");
        return false;
    }
    return true;
}

void rtftisk(const QString& inreport, const QString& infor, const QString& injmeno) {
    if (inreport.trimmed().isEmpty())
        return;
    if (const std::optional<QString> file = outputName(injmeno, "rtf"))
        writeRtfFile(layoutFileOf(inreport), *file, report::DataScope::parse(infor));
}

void htmltisk(const QString& inreport, const QString& infor, const QString& injmeno, const Value& inbezspan) {
    if (inreport.trimmed().isEmpty())
        return;
    if (const std::optional<QString> file = outputName(injmeno, "html"))
        writeHtmlFile(layoutFileOf(inreport), *file, report::DataScope::parse(infor), !inbezspan.isEmpty());
}

} // namespace tavelorn
