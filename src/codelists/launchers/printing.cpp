/*
 * Starts prints, either by handing a report, an alias and a condition to a print manager or by
 * running a layout between two formulas. A document print opens its header under an alias of its
 * own, narrows it to one key and joins the rows of the requested kind. Those cursors and the
 * variables lent to formulas last only until the call that starts the manager returns. The rest
 * finds a recipient's e-mail address and removes printer settings from stored layouts.
 */
#include "codelists/launchers/printing.h"

#include "codelists/launchers/print_tables.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "handles/syrepo.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/progress.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace tavelorn {
namespace {

// `code` is what the caller passes, and `tag` is the order in which the rows are opened. The
// header is related to them by its `doklad`, so a new kind needs a tag in which that value can be
// sought.
struct ItemKind {
    const char* code;
    TableStem table;
    const char* tag;
    const char* alias;
};

// The rows that OTEVRIPZ, OTEVRIUC, OTEVRIZB and OTEVRIKOHB join to a printed header.
const ItemKind itemKinds[]{
    {"PZ", skpzhb::table, "cislopz", "tiskpzhb"},
    {"UC", skuchb::table, "cislouc", "tiskuchb"},
    {"ZB", skzbhb::table, "cislozb", "tiskzbhb"},
    {"KOHB", uckohb::table, "doklad", "tiskkohb"},
};

/// Empty for a type of output that has no layout.
QString layoutFile(const LayoutPrint& print) {
    // Case and surrounding blanks do not matter: type " r" with layout "seznam " gives
    // "seznam.FRX" in the forms folder.
    const QString type = upper(print.type.trimmed());
    if (type != u"R" && type != u"L")
        return {};
    return asFolder(session().gpathw) + print.layout.trimmed() + (type == u"R" ? ".FRX" : ".LBX");
}

// Removes the lines that bind a layout to a printer from its row of objtype 1. Of "DRIVER=x",
// "ORIENTATION=0" and "OUTPUT=y" only "ORIENTATION=0" stays. A layout without such a row is left
// as it is.
void forgetPrinter(Cursor& layout) {
    // The names match only in capitals and at the start of a line. Splitting at either character
    // turns each CR LF pair into an empty part, which SkipEmptyParts drops.
    static const QRegularExpression binding("^(DRIVER|DEVICE|OUTPUT)="), lineEnd("[\r\n]");
    if (!layout.locateFor("objtype = 1"))
        return;
    layout.modify([](Record& settings) {
        QStringList lines = settings.value("expr").text().split(lineEnd, Qt::SkipEmptyParts);
        lines.removeIf([](const QString& line) { return line.contains(binding); });
        if (!lines.isEmpty())
            settings.setValue("expr", lines.join("\r\n") + "\r\n");
        settings.setValue("tag", "").setValue("tag2", "");
    });
}

} // namespace

void showPrintManager(const QString& report, const QString& alias, const QString& condition,
                      const QString& publicName) {
    // The last argument of `tisk8` is false here because the user works with the manager; the
    // calls that go straight to PDF pass true.
    if (Ispris("OLDTISK", {.module = "SY"}) && registry().hasClass("tisk"))
        showOlderPrintManager(report, alias, condition, uniqueName());
    else
        showWindow("tisk8", {report, alias, condition, publicName, false});
}

// The second key is the full code in both searches. For "FAKT03" the first looks for FAKT03 with
// FAKT03, the second for FAKT01 with FAKT03.
bool isInReportCatalogue(const QString& report) {
    const QString code = upper(report.trimmed());
    Cursor catalogue = openTable(syrepo::table, "report");
    return catalogue.seek(code, code) || catalogue.seek(code.left(code.size() - 2) + "01", code);
}

void showOlderPrintManager(const QString& report, const QString& alias, const QString& condition,
                           const QString& publicName) {
    const auto older = Window::from(registry().create("tisk", {report, alias, condition}));
    if (!older)
        return;
    if (!publicName.trimmed().isEmpty())
        older->setPublicName(publicName.trimmed());
    older->show();
}

namespace {

// Chosen leaves the decision to showPrintManager, while the other two pass over the user's
// setting.
enum class Manager { Chosen, Pdf, Older };

void printOneDocument(const Unit& unit, const DocumentNumber& document, const QString& report,
                      const QString& itemKind, Manager manager) {
    const QString alias = uniqueName();
    OpenF header{alias, unit.open(sypohb::table, "doklad")};
    if (!header->seek(document))
        return;
    // Only the header with this key remains in the range, so the manager cannot move to a
    // neighbouring document.
    header->setRange({KeyPiece(document)});

    // Declared after `header` so that it is destroyed first: the joined rows have to go while the
    // header's alias is still open. An empty or unknown kind leaves it unset, and the header
    // prints alone.
    std::optional<PrintedRows> rows;
    for (const ItemKind& kind : itemKinds) {
        if (upper(itemKind.trimmed()) == kind.code)
            rows.emplace(alias, kind.alias, unit.open(kind.table, kind.tag), "doklad", true);
    }
    // A file of the print is proposed under the document's key, as a document window's print is.
    const Scope lent{{"tiskdoklad", document}, {"_tisteny_doklad", printedName(header->record())}};
    // Straight to PDF the manager writes the file as it starts, and closes itself.
    if (manager == Manager::Pdf)
        registry().create("tisk8", {report, alias, "DOKLAD = m.tiskdoklad", "", true});
    else if (manager == Manager::Older)
        showOlderPrintManager(report, alias, "DOKLAD = m.tiskdoklad", uniqueName());
    else
        showPrintManager(report, alias, "DOKLAD = m.tiskdoklad", "");
}

} // namespace

void TISK_DOKLADU(const Unit& unit, const DocumentNumber& document, const QString& report,
                  const QString& itemKind, bool asPdf) {
    printOneDocument(unit, document, report, itemKind, asPdf ? Manager::Pdf : Manager::Chosen);
}

void printWithOlderManager(const Unit& unit, const DocumentNumber& document, const QString& report,
                           const QString& itemKind) {
    printOneDocument(unit, document, report, itemKind, Manager::Older);
}

// The result has three forms: nothing when the header lacks a needed text field, a text when there
// is an answer, and false when the partner names no such contact. Callers have to tell false from
// an empty text.
std::optional<Value> recipientAddress(const Unit& unit, const Record& header) {
    for (const char* field : {"kosoba", "prno", "prkod"}) {
        if (!header.has(field) || !header.value(field).is(ValueType::Text))
            return std::nullopt;
    }
    const QString contact = header[sypohb::kosoba].trimmed();
    if (Ispris("DALKONT", {.module = "OB"})) {
        Cursor contacts = unit.open(obkont::table, "partner");
        // Contacts marked `zruseno` are passed over even when the name fits. Without a match this
        // branch gives an empty text, not false.
        for (const Record& row : contacts.startingWith(header[sypohb::prno], header[sypohb::prkod])) {
            if (!row[obkont::zruseno] && row[obkont::kontakt].trimmed() == contact)
                return Value(row[obkont::email].trimmed());
        }
        return Value(QString());
    }
    Cursor partners = unit.open(obprtn::table, "partner");
    if (partners.seek(header[sypohb::prno], header[sypohb::prkod])) {
        const Record& partner = partners.record();
        const std::pair<Field<QString>, Field<QString>> people[]{{obprtn::kontakt, obprtn::email},
                                                                 {obprtn::kontakt1, obprtn::email1},
                                                                 {obprtn::kontakt2, obprtn::email2}};
        // The pairs are tried in order, so if two of them hold the same name, the first one's
        // address is returned.
        for (const auto& [name, address] : people) {
            if (partner[name].trimmed() == contact)
                return Value(partner[address]);
        }
    }
    return Value(false);
}

void TISKNIREPORT(const LayoutPrint& print) {
    const QString file = layoutFile(print);
    // Checked before the formula `before` runs, so a missing layout leaves nothing opened that
    // `after` would have to close.
    if (!file.isEmpty() && !fileExists(file)) {
        Chyba("TISK", 1);
        return;
    }
    const Scope lent{{"_strana", "(Pokračování ...)"}, {"pFor", print.scope}};
    const Selection selection(isBlank(print.alias) ? workAreas::selected() : print.alias);
    if (print.asPdf) {
        // The manager writes the file as it starts, and closes itself.
        registry().create("tisk8", {print.layout, print.alias, print.scope, "", true});
        return;
    }
    // Runs with the table selected and `pFor` lent, and before the layout, which may need the
    // tables that it opens. `after` follows once printLayout has returned.
    Formula(print.before).evaluate();
    if (!file.isEmpty())
        registry().call("printLayout", {file, print.scope});
    Formula(print.after).evaluate();
}

void DELREPOVL() {
    const QString folder = asFolder(session().gpathw);
    const QStringList files = listFiles(folder, "*.FRX");
    const Selection selection;
    sybott progress({}, static_cast<int>(files.size()) + 1);
    for (const QString& file : files) {
        progress.advance();
        const QString alias = registry().call("openLayout", {folder + file}).text();
        // The guard closes the alias at the end of each pass, after saveLayout has used it, and
        // also when a step throws.
        const auto close = qScopeGuard([&] { workAreas::close(alias); });
        forgetPrinter(workAreas::get(alias));
        registry().call("saveLayout", {alias, folder + file});
    }
}

} // namespace tavelorn
